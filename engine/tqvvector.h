// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Growable arrays of object pointers that may own their elements.
#ifndef TQVVECTOR_H
#define TQVVECTOR_H

#include "qv_core.h"

// Orders two elements for TQVVectorOrdered: -1 when item sorts before other, 0 when equal, 1 when after.
class TQVItemComparator : public TQVObject {
    QV_DECLARE_CLASS
    virtual int compareItems(TQVObject* item, TQVObject* other) = 0;
};

// Storage and element operations shared by every vector. Null entries are allowed and act as placeholders;
// slots at ii_count and beyond are always null.
class TQVVectorBase : public TQVObject {
    QV_DECLARE_CLASS
    TQVObject** ia_items;
    int ii_growStep;
    int ii_initialSize;
    int ii_capacity;
    int ii_count;
    bool ib_ownsObjects;

    TQVVectorBase(int initialSize, int growStep, bool ownsObjects);
    ~TQVVectorBase() override;
    // The vector owns raw pointers: copying it would delete elements twice.
    TQVVectorBase(const TQVVectorBase&) = delete;
    TQVVectorBase& operator=(const TQVVectorBase&) = delete;

    void clear();
    TQVObject* elementAt(long index) const;
    long add_element(TQVObject* obj, long index);
    bool removeElementAt(long index, bool deleteIt);
    bool removeElement(TQVObject* obj, bool deleteIt);
    bool findElement(TQVObject* obj, long& index) const;
    bool exists(TQVObject* obj) const;
    void swaps_element(long i, long j);
    void fillEmpty(long n);
    void delete_objects();
    void pack();
    void redim(long initialSize);
    // Room for `slots` elements made at once (nothing when there is that much already): a vector grows by a
    // fixed step, so tens of thousands of additions one by one would copy the table thousands of times. The
    // size a pack shrinks back to stays as it was.
    void reserve(long slots);
    void grow_buffer(bool grow);

    int getCount() const { return ii_count; }
};

class TQVVector : public TQVVectorBase {
    QV_DECLARE_CLASS
    TQVVector(int initialSize, int growStep, bool ownsObjects)
        : TQVVectorBase(initialSize, growStep, ownsObjects) {}

    long addElement(TQVObject* obj) { return add_element(obj, ii_count); }
    long addElementAt(TQVObject* obj, long index) { return add_element(obj, index); }
    bool replaceElementAt(TQVObject* obj, long index);
};

// Keeps its elements in comparator order; an element equal to others goes after them.
class TQVVectorOrdered : public TQVVectorBase {
    QV_DECLARE_CLASS
    TQVItemComparator* io_comparator;

    TQVVectorOrdered(TQVItemComparator* comparator, int initialSize, int growStep, bool ownsObjects);
    ~TQVVectorOrdered() override;

    void setComparator(TQVItemComparator* comparator);
    long addElement(TQVObject* obj);
};

#endif
