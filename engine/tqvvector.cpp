// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvvector.h"

#include <algorithm>
#include <cstring>

QV_DEFINE_CLASS(TQVItemComparator);
QV_DEFINE_CLASS(TQVVectorBase);
QV_DEFINE_CLASS(TQVVector);
QV_DEFINE_CLASS(TQVVectorOrdered);

TQVVectorBase::TQVVectorBase(int initialSize, int growStep, bool ownsObjects)
    : ia_items(nullptr),
      ii_growStep(growStep),
      ii_initialSize(initialSize),
      ii_capacity(0),
      ii_count(0),
      ib_ownsObjects(ownsObjects) {
    clear();
}

TQVVectorBase::~TQVVectorBase() {
    if (ia_items) {
        clear();
        delete[] ia_items;
    }
}

void TQVVectorBase::clear() {
    if (ib_ownsObjects) {
        for (int i = 0; i < ii_count; i++) {
            TQVObject* obj = ia_items[i];
            ia_items[i] = nullptr;
            delete obj;
        }
    }
    delete[] ia_items;
    ii_capacity = std::max(ii_initialSize, 0);
    ia_items = new TQVObject*[ii_capacity]();
    ii_count = 0;
}

TQVObject* TQVVectorBase::elementAt(long index) const {
    if (index < 0 || index >= ii_count) return nullptr;
    return ia_items[index];
}

long TQVVectorBase::add_element(TQVObject* obj, long index) {
    // An index past the end would leave a gap of unset slots: refuse it like a negative one.
    if (index < 0 || index > ii_count) return -1;
    if (ii_count == ii_capacity) grow_buffer(true);
    std::memmove(ia_items + index + 1, ia_items + index, (ii_count - index) * sizeof(TQVObject*));
    ia_items[index] = obj;
    ii_count++;
    return index;
}

bool TQVVectorBase::removeElementAt(long index, bool deleteIt) {
    if (index < 0 || index >= ii_count) return false;
    TQVObject* obj = ia_items[index];
    std::memmove(ia_items + index, ia_items + index + 1, (ii_count - index - 1) * sizeof(TQVObject*));
    ia_items[ii_count - 1] = nullptr;
    ii_count--;
    if (ib_ownsObjects && deleteIt) delete obj;
    return true;
}

bool TQVVectorBase::removeElement(TQVObject* obj, bool deleteIt) {
    long index;
    return findElement(obj, index) && removeElementAt(index, deleteIt);
}

bool TQVVectorBase::findElement(TQVObject* obj, long& index) const {
    for (int i = 0; i < ii_count; i++) {
        if (ia_items[i] == obj) {
            index = i;
            return true;
        }
    }
    return false;
}

bool TQVVectorBase::exists(TQVObject* obj) const {
    long index;
    return findElement(obj, index);
}

void TQVVectorBase::swaps_element(long i, long j) {
    if (i == j || i < 0 || j < 0 || i >= ii_count || j >= ii_count) return;
    std::swap(ia_items[i], ia_items[j]);
}

void TQVVectorBase::fillEmpty(long n) {
    if (n <= 0) return;
    // The capacity ends where appending the entries one by one would leave it (whole grow steps), but the
    // array is reallocated once: a bank of thousands of slots is pre-sized without thousands of copies.
    const long step = std::max(ii_growStep, 1);
    const long needed = (long)ii_count + n;
    if (needed > ii_capacity) {
        ii_capacity += (int)(((needed - ii_capacity) + step - 1) / step * step);
        grow_buffer(false);
    }
    ii_count = (int)needed;  // the new slots are already null
}

void TQVVectorBase::delete_objects() {
    if (!ib_ownsObjects) return;
    for (int i = 0; i < ii_count; i++) {
        TQVObject* obj = ia_items[i];
        ia_items[i] = nullptr;
        delete obj;
    }
}

void TQVVectorBase::pack() {
    int step = std::max(ii_growStep, 1);
    int capacity = (ii_count + step - 1) / step * step;
    ii_capacity = std::max(capacity, ii_initialSize);
    grow_buffer(false);
}

void TQVVectorBase::redim(long initialSize) {
    ii_initialSize = (int)initialSize;
    pack();
}

void TQVVectorBase::reserve(long slots) {
    const int initialSize = ii_initialSize;
    if (slots > ii_capacity) redim(slots);
    ii_initialSize = initialSize;
}

void TQVVectorBase::grow_buffer(bool grow) {
    // A step below 1 would leave a full array full; always make room for at least one more slot.
    if (grow) ii_capacity += std::max(ii_growStep, 1);
    TQVObject** items = new TQVObject*[ii_capacity]();
    std::memcpy(items, ia_items, std::min(ii_count, ii_capacity) * sizeof(TQVObject*));
    delete[] ia_items;
    ia_items = items;
}

bool TQVVector::replaceElementAt(TQVObject* obj, long index) {
    if (index < 0 || index >= ii_count) return false;
    TQVObject* old = ia_items[index];
    ia_items[index] = obj;
    if (ib_ownsObjects && old != obj) delete old;
    return true;
}

TQVVectorOrdered::TQVVectorOrdered(TQVItemComparator* comparator, int initialSize, int growStep,
                                   bool ownsObjects)
    : TQVVectorBase(initialSize, growStep, ownsObjects), io_comparator(comparator) {}

TQVVectorOrdered::~TQVVectorOrdered() { delete io_comparator; }

void TQVVectorOrdered::setComparator(TQVItemComparator* comparator) {
    if (comparator == io_comparator) return;
    delete io_comparator;
    io_comparator = comparator;
}

long TQVVectorOrdered::addElement(TQVObject* obj) {
    if (!io_comparator) return add_element(obj, ii_count);
    // Binary search for the first element that sorts after obj, so equal elements keep their arrival order.
    long low = 0, high = ii_count;
    while (low < high) {
        long mid = low + (high - low) / 2;
        if (io_comparator->compareItems(obj, ia_items[mid]) < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return add_element(obj, low);
}
