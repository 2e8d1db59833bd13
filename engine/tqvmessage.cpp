// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvmessage.h"

QV_DEFINE_CLASS(TQVMsg);
QV_DEFINE_CLASS(TQVMsgQueue);

// Returned by getMessage on an empty queue, so callers get code 0 and null parameters instead of a
// null pointer.
TQVMsg TQVMsgQueue::NULL_MSG;

void TQVMsgQueue::putMessage(int code, void* param1, void* param2) {
    io_messages.addElement(new TQVMsg(code, param1, param2));
}

TQVMsg* TQVMsgQueue::getMessage() {
    if (io_messages.ii_count == 0) return &NULL_MSG;
    // The oldest message stays queued until dispatchMessage drops it.
    return static_cast<TQVMsg*>(io_messages.elementAt(0));
}

void TQVMsgQueue::dispatchMessage() {
    // An empty queue is left as it is.
    if (io_messages.ii_count > 0) io_messages.removeElementAt(0, true);
}
