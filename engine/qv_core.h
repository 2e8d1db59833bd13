// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Root of every engine and game class, and the program's entry.
#ifndef QV_CORE_H
#define QV_CORE_H

// Declares the class-wide marker whose address is the class identifier, and the override that reports it.
// Put it in the public part of every class; define the marker once with QV_DEFINE_CLASS in the source file.
#define QV_DECLARE_CLASS        \
  public:                       \
    static const char CLASS_ID; \
    long classID() const override { return (long)&CLASS_ID; }

#define QV_DEFINE_CLASS(cls) const char cls::CLASS_ID = 0

class TQVObject {
  public:
    static const char CLASS_ID;

    TQVObject() = default;
    virtual long classID() const { return (long)&CLASS_ID; }
    virtual ~TQVObject() = default;

    // The identifier of the object's most-derived class.
    long getClassID() const { return classID(); }
    // Exact-class test: an object of a subclass with its own marker is not an instance of its base.
    bool isInstanceOf(long id) const { return id == classID(); }
};

// Whether `path` names a regular file. Every loader asks before it opens a data file: a named pipe or a
// device in its place would block the open or never end the read, so it is treated as a missing file.
bool qvIsRegularFile(const char* path);

// SIGINT and SIGTERM end the program the way closing the window does: the next frame ends the game, and
// the settings are saved on the way out. A second signal ends it at once. Called before SDL starts, so SDL
// keeps these handlers instead of its own.
void qvCatchQuitSignals();
// Whether such a signal has come.
bool qvQuitSignalled();

// The engine's entry: brings up SDL and the mixer, runs the game's MainProc and ends as the target requires.
int QVMain(int argc, char** argv);

// Supplied by the game: answers the command line before SDL starts; an exit status, or -1 to go on.
int OptionsProc(int argc, char** argv);

// Supplied by the game: builds the application object and runs it.
int MainProc(int argc, char** argv);

#endif
