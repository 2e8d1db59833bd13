// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A first-in, first-out queue of small messages: a code and two borrowed parameters.
#ifndef TQVMESSAGE_H
#define TQVMESSAGE_H

#include "qv_core.h"
#include "tqvvector.h"

class TQVMsg : public TQVObject {
    QV_DECLARE_CLASS
    int ii_code;
    void* io_param1;
    void* io_param2;

    TQVMsg() : ii_code(0), io_param1(nullptr), io_param2(nullptr) {}
    TQVMsg(int code, void* param1, void* param2) : ii_code(code), io_param1(param1), io_param2(param2) {}
};

class TQVMsgQueue : public TQVObject {
    QV_DECLARE_CLASS
    // Stands for "no message": what getMessage returns on an empty queue.
    static TQVMsg NULL_MSG;

    // Oldest first; the queue owns the messages it allocates.
    TQVVector io_messages{10, 10, true};

    void putMessage(int code, void* param1, void* param2);
    TQVMsg* getMessage();
    void dispatchMessage();
    bool hasMessage() const { return io_messages.ii_count > 0; }
    int getMessageCount() const { return io_messages.ii_count; }
    void clearQueue() { io_messages.clear(); }
};

#endif
