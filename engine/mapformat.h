// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The byte sizes of the fixed records of a map file (.mpb), shared by the engine's reader and the tools'
// writer so that the two cannot disagree (docs/map-format.md lays the records out).
#ifndef MAPFORMAT_H
#define MAPFORMAT_H

namespace mapformat {

constexpr int kHeaderSkip = 32;    // free text the reader skips
constexpr int kHeaderFields = 23;  // from there up to and including the bank count
constexpr int kHeaderSize = kHeaderSkip + kHeaderFields;
constexpr int kBankEntrySize = 86;  // one entry of the bank directory
constexpr int kBankNameSize = 80;
constexpr int kScreenEntrySize = 38;  // one entry of the screen directory
constexpr int kScreenNameSize = 32;
constexpr int kBankRecordFixed = 16;  // a bank record up to and including its name length
constexpr int kRectSize = 18;         // one frame rectangle
constexpr int kOperationSize = 18;    // a graph operation
constexpr int kAnimationFields = 9;   // what an animation (types 2 and 3) adds to it
constexpr int kAnimationSize = kOperationSize + kAnimationFields;
constexpr int kMaskHeader = 4;  // the mask's row size and row count

}  // namespace mapformat

#endif
