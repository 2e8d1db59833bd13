// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's loop as the page's replay and watch see it: the loop itself (TQVSystem::takeOverLoop and
// pause, in qv_web_loop.cpp) runs the frames from the browser's frame callback.
#ifndef QV_WEB_H
#define QV_WEB_H

namespace qvweb {

// Something other than the paced loop runs the frames (the page's replay entry): called once a frame
// callback with the number of frames it may run; returns false when it has finished.
using FrameDriver = bool (*)(int frames);
void setFrameDriver(FrameDriver driver);

// Called after each frame of the paced loop (the page's watch of a player's game); nullptr for none.
using FrameObserver = void (*)();
void setFrameObserver(FrameObserver observer);

}  // namespace qvweb

#endif
