// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The engine's foundation classes: identifiers, vectors, strings, rectangles, random numbers, messages; the
// regular-file check every loader makes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "mapas.h"
#include "tqvbitmap.h"
#include "tqvfont.h"
#include "tqvmessage.h"
#include "tqvogg.h"
#include "tqvrandom.h"
#include "tqvrectangle.h"
#include "tqvsound.h"
#include "tqvstring.h"
#include "tqvvector.h"
#include "zephrel_config.h"

namespace {

// Records its own deletion so the tests can see what a vector deletes.
class TCounted : public TQVObject {
    QV_DECLARE_CLASS
    TCounted(int key, int* deletions) : ii_key(key), ia_deletions(deletions) {}
    // Raises the counter it was given. The vector tests compare that counter with the number of
    // objects a vector should have freed, so each TCounted must be deleted exactly once.
    ~TCounted() override { ++*ia_deletions; }
    // The only thing TKeyComparator orders by. Equal keys count as ties.
    int ii_key;
    // Points at a counter local to the test. That counter must outlive the object, because the
    // destructor writes through this pointer.
    int* ia_deletions;
};
QV_DEFINE_CLASS(TCounted);

// Orders TCounted objects by key, returning -1, 0 or 1. An ordered vector given this comparator
// must hold nothing but TCounted.
class TKeyComparator : public TQVItemComparator {
    QV_DECLARE_CLASS
    int compareItems(TQVObject* item, TQVObject* other) override {
        // The casts are unchecked, so any other object type here would be misread.
        int a = static_cast<TCounted*>(item)->ii_key, b = static_cast<TCounted*>(other)->ii_key;
        return a < b ? -1 : (a > b ? 1 : 0);
    }
};
QV_DEFINE_CLASS(TKeyComparator);

// Copies the text out, so EXPECT_EQ compares contents rather than pointers. A string with no
// buffer still yields "", because c_str gives "" for it (see ConstructionAndAssignmentForms).
std::string text(const TQVString& s) { return s.c_str(); }

// ---- Data files ----

// A named pipe nobody writes into, or a folder, where a data file should be: opening the pipe for reading
// would wait for ever. Every loader must take it for a missing file at once; the alarm turns a loader that
// blocks into a failed test instead of a hung one.
TEST(DataFileTest, EveryLoaderTakesAPipeOrAFolderForAMissingFile) {
    // The process id keeps the names of two concurrent runs apart.
    const std::string dir = ::testing::TempDir() + "zephrel_pipes_" + std::to_string(getpid());
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string pipe = dir + "/pipe", folder = dir + "/folder", plain = dir + "/plain";
    // The pipe has no writer, so a plain blocking open for reading would never return.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // An empty regular file is the positive case: size does not matter, only the file type.
    FILE* f = std::fopen(plain.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(qvIsRegularFile(plain.c_str()));
    // A path that does not exist and a null path both count as not regular.
    EXPECT_FALSE(qvIsRegularFile((dir + "/none").c_str()));
    EXPECT_FALSE(qvIsRegularFile(nullptr));

    // One entry per loader. Each lambda returns true only if its load succeeded, and frees
    // whatever it made.
    const struct {
        const char* loader;
        std::function<bool(const char*)> load;
    } loaders[] = {
        {"picture",
         [](const char* p) {
             // A failed load gives null, and deleting null does nothing, so the lambda needs no
             // branch.
             TQVBitmap* picture = TQVBitmap::loadFromFile(p, false);
             const bool loaded = picture != nullptr;
             delete picture;
             return loaded;
         }},
        {"font",
         [](const char* p) {
             TQVFont font;
             // The file should be rejected before any grid is read, so the grid arguments do not
             // change the outcome.
             return font.load(p, 10, 15, 67, 1, false, 0);
         }},
        {"sound",
         [](const char* p) {
             TQVSound sound;
             return sound.load(p);
         }},
        {"music",
         [](const char* p) {
             TQVOgg music;
             return music.load(p);
         }},
        {"map",
         [](const char* p) {
             TQVGameMap map;
             // An empty second string is passed, so only the map path is tested.
             return map.setMapFile(p, TQVString(""));
         }},
        {"settings",
         [](const char* p) {
             TZephrelConfig config;
             return config.read(p);
         }},
    };
    // The folder must be rejected as firmly as the pipe: each is checked with the file test and
    // with every loader.
    for (const std::string& path : {pipe, folder}) {
        EXPECT_FALSE(qvIsRegularFile(path.c_str())) << path;
        for (const auto& l : loaders) {
            // If the loader blocks, SIGALRM's default action ends the process after 20 seconds.
            // alarm(0) cancels the timer before the next loader, so each loader gets its own 20
            // seconds.
            alarm(20);
            EXPECT_FALSE(l.load(path.c_str())) << l.loader << " " << path;
            alarm(0);
        }
    }
    // The pipe and the plain file go first, because rmdir only removes empty directories; the
    // folder comes before its parent for the same reason.
    std::remove(pipe.c_str());
    std::remove(plain.c_str());
    rmdir(folder.c_str());
    rmdir(dir.c_str());
}

// ---- Class identifiers ----

TEST(ClassIdTest, EveryClassHasItsOwnIdentifier) {
    // Identifiers are the addresses of each class's CLASS_ID. The set comes out smaller than the
    // vector only if two classes share an address.
    std::vector<long> ids = {
        (long)&TQVObject::CLASS_ID,         (long)&TQVString::CLASS_ID,     (long)&TQVRectangle::CLASS_ID,
        (long)&TQVRandom::CLASS_ID,         (long)&TQVMsg::CLASS_ID,        (long)&TQVMsgQueue::CLASS_ID,
        (long)&TQVItemComparator::CLASS_ID, (long)&TQVVectorBase::CLASS_ID, (long)&TQVVector::CLASS_ID,
        (long)&TQVVectorOrdered::CLASS_ID,  (long)&TCounted::CLASS_ID,      (long)&TKeyComparator::CLASS_ID};
    EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), ids.size());
}

// isInstanceOf matches the exact class only: a TQVVector is not an instance of TQVVectorBase, even
// when called through a TQVObject pointer.
TEST(ClassIdTest, InstanceTestIsExactClassThroughBasePointers) {
    TQVString str;
    TQVRectangle rect;
    TQVMsg msg;
    // The arguments are initial capacity, growth step and whether the vector owns (deletes) its
    // elements, as the vector tests below show.
    TQVVector vec(10, 10, true);
    // No comparator is given; WithoutComparatorAppends shows that such a vector just appends.
    TQVVectorOrdered ordered(nullptr, 10, 10, true);
    TQVObject plain;
    struct Case {
        TQVObject* obj;
        long own;
        long base;
    } cases[] = {
        {&str, (long)&TQVString::CLASS_ID, (long)&TQVObject::CLASS_ID},
        {&rect, (long)&TQVRectangle::CLASS_ID, (long)&TQVObject::CLASS_ID},
        {&msg, (long)&TQVMsg::CLASS_ID, (long)&TQVObject::CLASS_ID},
        {&vec, (long)&TQVVector::CLASS_ID, (long)&TQVVectorBase::CLASS_ID},
        {&ordered, (long)&TQVVectorOrdered::CLASS_ID, (long)&TQVVectorBase::CLASS_ID},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.obj->getClassID(), c.own);
        EXPECT_TRUE(c.obj->isInstanceOf(c.own));
        EXPECT_FALSE(c.obj->isInstanceOf(c.base));
        // A rectangle is told apart from everything else, as the image bank builder needs.
        EXPECT_EQ(c.obj->isInstanceOf((long)&TQVRectangle::CLASS_ID), c.obj == &rect);
    }
    // A plain TQVObject does match the root identifier, since that is its own class.
    EXPECT_TRUE(plain.isInstanceOf((long)&TQVObject::CLASS_ID));
}

// ---- Vectors ----

TEST(VectorTest, NewVectorIsEmptyWithInitialCapacity) {
    // Capacity 7, growth step 3, not owning. Nothing is allocated per element until something is
    // added.
    TQVVector vec(7, 3, false);
    EXPECT_EQ(vec.ii_count, 0);
    EXPECT_EQ(vec.ii_capacity, 7);
    // Index 0 is past the count of 0, so the answer is null, not an uninitialised slot.
    EXPECT_EQ(vec.elementAt(0), nullptr);
}

// With capacity 10 and step 10, the first ten adds leave capacity at 10, and the eleventh (i = 10)
// raises it to 20.
TEST(VectorTest, EleventhElementGrowsByStepAndKeepsOrder) {
    int deletions = 0;
    TQVVector vec(10, 10, true);
    std::vector<TQVObject*> objs;
    for (int i = 0; i < 11; i++) {
        objs.push_back(new TCounted(i, &deletions));
        // addElement returns the index the element landed at, here equal to the count before the
        // add.
        EXPECT_EQ(vec.addElement(objs.back()), i);
        EXPECT_EQ(vec.ii_capacity, i < 10 ? 10 : 20);
    }
    EXPECT_EQ(vec.ii_count, 11);
    for (int i = 0; i < 11; i++) EXPECT_EQ(vec.elementAt(i), objs[i]);
    // Index 11 lies inside the capacity of 20 after growth, so reading it directly is in bounds.
    EXPECT_EQ(vec.ia_items[11], nullptr);  // slots past the count stay null
    // Growing moves pointers, not objects, so an owning vector deletes nothing while it grows.
    EXPECT_EQ(deletions, 0);
}

// A slot is reachable only below the count: index 1 gives null although capacity is 2.
TEST(VectorTest, ElementAtOutOfRangeIsNull) {
    TQVVector vec(2, 2, false);
    TQVObject a;
    vec.addElement(&a);
    for (long index : {-1L, 1L, 2L, 100L}) EXPECT_EQ(vec.elementAt(index), nullptr) << index;
    EXPECT_EQ(vec.elementAt(0), &a);
}

// Capacity 2 with step 1. The third element forces growth to 2 + 1 = 3. Insertion at index 1 moves
// c to index 2.
TEST(VectorTest, InsertShiftsTailAndRefusesBadIndices) {
    TQVObject a, b, c, d;
    TQVVector vec(2, 1, false);
    vec.addElement(&a);
    vec.addElement(&c);
    EXPECT_EQ(vec.addElementAt(&b, 1), 1);
    // Refused indices return -1 and leave count and contents unchanged.
    EXPECT_EQ(vec.addElementAt(&d, -1), -1);
    EXPECT_EQ(vec.addElementAt(&d, 4), -1);  // past the end would leave a gap
    EXPECT_EQ(vec.ii_count, 3);
    EXPECT_EQ(vec.ii_capacity, 3);
    EXPECT_EQ(vec.elementAt(0), &a);
    EXPECT_EQ(vec.elementAt(1), &b);
    EXPECT_EQ(vec.elementAt(2), &c);
}

// A removed element is deleted only when the vector owns it and the caller asks. The other three
// combinations delete nothing.
TEST(VectorTest, RemoveElementAtDeletesOnlyWhenOwningAndAsked) {
    struct Case {
        bool owns;
        bool deleteIt;
        int deleted;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        int deletions = 0;
        // Kept outside the inner block, so the test can free whatever neither the removal nor the
        // vector freed.
        TCounted* objs[3];
        {
            TQVVector vec(10, 10, c.owns);
            for (int i = 0; i < 3; i++) vec.addElement(objs[i] = new TCounted(i, &deletions));
            // Removing index 0 moves the two remaining elements down and nulls the freed last
            // slot.
            EXPECT_TRUE(vec.removeElementAt(0, c.deleteIt));
            EXPECT_EQ(deletions, c.deleted) << c.owns << c.deleteIt;
            EXPECT_EQ(vec.ii_count, 2);
            EXPECT_EQ(vec.elementAt(0), objs[1]);
            EXPECT_EQ(vec.elementAt(1), objs[2]);
            EXPECT_EQ(vec.ia_items[2], nullptr);
            // Index 2 now equals the count of 2, so it is refused just like a negative one.
            EXPECT_FALSE(vec.removeElementAt(2, true));
            EXPECT_FALSE(vec.removeElementAt(-1, true));
            EXPECT_EQ(vec.ii_count, 2);
        }
        // On destruction an owning vector deletes what it still holds.
        EXPECT_EQ(deletions, c.owns ? 2 + c.deleted : 0);
        // Frees the removed object unless the vector already deleted it at 484. In the non-owning
        // case this also covers the two left at destruction, so every TCounted is deleted exactly
        // once.
        if (!c.owns || !c.deleteIt) delete objs[0];
        if (!c.owns) delete objs[1], delete objs[2];
    }
}

// An owning vector asked to delete a null slot deletes nothing, and the slot is removed all the
// same.
TEST(VectorTest, RemoveOfNullEntryIsSafe) {
    TQVVector vec(10, 10, true);
    // fillEmpty appends null slots; with n = 2 the count becomes 2.
    vec.fillEmpty(2);
    EXPECT_TRUE(vec.removeElementAt(1, true));
    EXPECT_EQ(vec.ii_count, 1);
}

// a is stored twice. Lookups go by pointer and stop at the first match, so a is reported at index
// 0, and removeElement takes out that entry only.
TEST(VectorTest, FindRemoveAndExistsByPointer) {
    TQVObject a, b, missing;
    TQVVector vec(10, 10, false);
    vec.addElement(&a);
    vec.addElement(&b);
    vec.addElement(&a);
    // 42 is a sentinel: it shows that a match overwrites the out parameter and a miss leaves it
    // alone.
    long index = 42;
    EXPECT_TRUE(vec.findElement(&a, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(vec.findElement(&missing, index));
    EXPECT_EQ(index, 0);  // left alone when not found
    EXPECT_TRUE(vec.exists(&b));
    EXPECT_FALSE(vec.exists(&missing));
    EXPECT_TRUE(vec.removeElement(&a, false));  // the first one only
    EXPECT_EQ(vec.elementAt(0), &b);
    EXPECT_EQ(vec.elementAt(1), &a);
    EXPECT_FALSE(vec.removeElement(&missing, false));
}

// Counts of zero or below are ignored. Only a positive count appends nulls.
TEST(VectorTest, FillEmptyAppendsNulls) {
    TQVObject a;
    TQVVector vec(2, 2, false);
    vec.addElement(&a);
    vec.fillEmpty(0);
    vec.fillEmpty(-4);
    EXPECT_EQ(vec.ii_count, 1);
    vec.fillEmpty(3);
    EXPECT_EQ(vec.ii_count, 4);
    EXPECT_EQ(vec.elementAt(0), &a);
    for (int i = 1; i < 4; i++) EXPECT_EQ(vec.elementAt(i), nullptr);
    // Only a lower bound is checked here; the exact growth is compared in the next test.
    EXPECT_GE(vec.ii_capacity, 4);
}

// Each case builds two identical vectors, then fills one in one call and the other by n single
// appends. For example, 11 appends to a fresh 10/10 vector grow it to 20, so fillEmpty(11) must
// also end at capacity 20, not 11.
TEST(VectorTest, FillEmptyGrowsLikeAppendingOneByOne) {
    const struct {
        int initial, step, before;
        long n;
    } cases[] = {{10, 10, 0, 10}, {10, 10, 0, 11}, {10, 10, 7, 23},
                 {2, 3, 1, 1},    {4, 5, 4, 1},    {10, 10, 3, 0}};
    for (const auto& c : cases) {
        TQVVector filled(c.initial, c.step, false), appended(c.initial, c.step, false);
        for (int i = 0; i < c.before; i++) {
            filled.addElement(nullptr);
            appended.addElement(nullptr);
        }
        filled.fillEmpty(c.n);
        for (long i = 0; i < c.n; i++) appended.addElement(nullptr);
        EXPECT_EQ(filled.ii_count, appended.ii_count) << c.before << "+" << c.n;
        EXPECT_EQ(filled.ii_capacity, appended.ii_capacity) << c.before << "+" << c.n;
    }
}

// In an owning vector, replacing deletes the old element unless the slot was null or held the very
// same pointer.
TEST(VectorTest, ReplaceDeletesOldOwnedElementOnly) {
    int deletions = 0;
    TQVVector vec(10, 10, true);
    vec.fillEmpty(2);
    TCounted* first = new TCounted(1, &deletions);
    EXPECT_TRUE(vec.replaceElementAt(first, 0));  // slot held null: nothing to delete
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(vec.replaceElementAt(first, 0));  // same object again must not be freed under us
    EXPECT_EQ(deletions, 0);
    // The object first stored at 565 is replaced by a new one and deleted, which is the one
    // deletion counted.
    EXPECT_TRUE(vec.replaceElementAt(new TCounted(2, &deletions), 0));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(static_cast<TCounted*>(vec.elementAt(0))->ii_key, 2);
    // Lives on the stack and must never enter the vector. Index 2 equals the count and -1 is
    // negative, so both replacements are refused.
    TCounted stray(3, &deletions);
    EXPECT_FALSE(vec.replaceElementAt(&stray, 2));
    EXPECT_FALSE(vec.replaceElementAt(&stray, -1));
    // Replacement never appends: a refused index leaves the count at 2.
    EXPECT_EQ(vec.ii_count, 2);
}

// A non-owning vector just overwrites the pointer, so a and b, both on the stack, are left for
// their own scope to destroy.
TEST(VectorTest, ReplaceInNonOwningVectorKeepsOldElement) {
    int deletions = 0;
    TCounted a(1, &deletions), b(2, &deletions);
    TQVVector vec(10, 10, false);
    vec.addElement(&a);
    EXPECT_TRUE(vec.replaceElementAt(&b, 0));
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(vec.elementAt(0), &b);
}

// clear deletes every owned non-null element (12 here, the null slot skipped). It also brings
// capacity back from 20 to the initial 10.
TEST(VectorTest, ClearDeleteObjectsAndDestructorDeleteOwnedElements) {
    int deletions = 0;
    TQVVector* vec = new TQVVector(10, 10, true);
    for (int i = 0; i < 12; i++) vec->addElement(new TCounted(i, &deletions));
    vec->addElement(nullptr);
    vec->clear();
    EXPECT_EQ(deletions, 12);
    EXPECT_EQ(vec->ii_count, 0);
    EXPECT_EQ(vec->ii_capacity, 10);

    for (int i = 0; i < 3; i++) vec->addElement(new TCounted(i, &deletions));
    // delete_objects frees the owned objects but, unlike clear, keeps the count.
    vec->delete_objects();
    EXPECT_EQ(deletions, 15);
    EXPECT_EQ(vec->ii_count, 3);  // the slots remain, as nulls
    for (int i = 0; i < 3; i++) EXPECT_EQ(vec->elementAt(i), nullptr);

    vec->addElement(new TCounted(9, &deletions));
    // The vector still holds three nulls and one object. Only that object is deleted, taking the
    // count from 15 to 16.
    delete static_cast<TQVObject*>(vec);  // deleting through the root destroys the whole vector
    EXPECT_EQ(deletions, 16);
}

// Without ownership neither call may delete anything. a is on the stack, so deleting it would be
// an error.
TEST(VectorTest, DeleteObjectsDoesNothingWithoutOwnership) {
    int deletions = 0;
    TCounted a(1, &deletions);
    TQVVector vec(10, 10, false);
    vec.addElement(&a);
    vec.delete_objects();
    vec.clear();
    EXPECT_EQ(deletions, 0);
}

// The cases show how capacity is rounded. pack rounds the count up to a multiple of the step: 23
// with step 10 gives 30, 7 with step 5 gives 10, and 0 still gives 10. redim below the count does
// the same (31 gives 40), while redim(25) on an empty vector gives exactly 25.
TEST(VectorTest, PackAndRedimRoundCapacityToStep) {
    struct Case {
        int initial, step, count;
        long redimTo;  // -1: pack only
        int capacity;
    } cases[] = {
        {10, 10, 23, -1, 30}, {10, 10, 0, -1, 10}, {10, 10, 20, -1, 20}, {10, 10, 3, -1, 10},
        {2, 5, 7, -1, 10},    {10, 10, 3, 0, 10},  {10, 10, 0, 25, 25},  {10, 10, 31, 5, 40},
    };
    for (const Case& c : cases) {
        TQVObject a;
        TQVVector vec(c.initial, c.step, false);
        for (int i = 0; i < c.count; i++) vec.addElement(&a);
        if (c.redimTo >= 0)
            vec.redim(c.redimTo);
        else
            vec.pack();
        EXPECT_EQ(vec.ii_capacity, c.capacity)
            << c.initial << "/" << c.step << "/" << c.count << "/" << c.redimTo;
        EXPECT_EQ(vec.ii_count, c.count);
        for (int i = 0; i < c.count; i++) EXPECT_EQ(vec.elementAt(i), &a);
        // Slots between count and capacity must stay null after the reallocation.
        for (int i = c.count; i < vec.ii_capacity; i++) EXPECT_EQ(vec.ia_items[i], nullptr);
    }
}

// redim(4) makes 4 both the capacity and, as 653 shows, the size clear returns to. Filling in
// reverse order works because every slot already exists as a null.
TEST(VectorTest, RedimThenFillAndReplaceLikeTheImageBankBuilder) {
    int deletions = 0;
    TQVVector vec(10, 10, true);
    vec.redim(4);
    vec.fillEmpty(4);
    for (int i = 3; i >= 0; i--) EXPECT_TRUE(vec.replaceElementAt(new TCounted(i, &deletions), i));
    EXPECT_EQ(vec.ii_capacity, 4);
    for (int i = 0; i < 4; i++) EXPECT_EQ(static_cast<TCounted*>(vec.elementAt(i))->ii_key, i);
    vec.clear();
    EXPECT_EQ(vec.ii_capacity, 4);  // clear goes back to the new initial size
    EXPECT_EQ(deletions, 4);
}

// Equal indices and any index outside 0..count-1 leave the vector as it was.
TEST(VectorTest, SwapsOnlyDistinctInRangeElements) {
    TQVObject a, b;
    TQVVector vec(10, 10, false);
    vec.addElement(&a);
    vec.addElement(&b);
    for (auto ij : std::vector<std::pair<long, long>>{{0, 0}, {1, 1}, {0, 2}, {-1, 1}, {2, 0}}) {
        vec.swaps_element(ij.first, ij.second);
        EXPECT_EQ(vec.elementAt(0), &a);
        EXPECT_EQ(vec.elementAt(1), &b);
    }
    // Only a pair of distinct, in-range indices exchanges the two pointers.
    vec.swaps_element(1, 0);
    EXPECT_EQ(vec.elementAt(0), &b);
    EXPECT_EQ(vec.elementAt(1), &a);
}

// With step 0 the vector still grows whenever it is full, so five adds into capacity 1 all succeed
// at indices 0 to 4.
TEST(VectorTest, GrowStepBelowOneStillMakesRoom) {
    TQVObject a;
    TQVVector vec(1, 0, false);
    for (int i = 0; i < 5; i++) EXPECT_EQ(vec.addElement(&a), i);
    EXPECT_EQ(vec.ii_count, 5);
    EXPECT_GE(vec.ii_capacity, 5);
}

// Keys 5,1,3,3,9,1,0,9,3 are inserted into capacity 2 with step 2, forcing several growths. Sorted
// with ties in arrival order, the expected list is key 0 (added 6), the two 1s (1, 5), the three
// 3s (2, 3, 8), 5 (0), then the two 9s (4, 7).
TEST(OrderedVectorTest, KeepsComparatorOrderWithTiesInArrivalOrder) {
    int deletions = 0;
    {
        TQVVectorOrdered vec(new TKeyComparator, 2, 2, true);
        int keys[] = {5, 1, 3, 3, 9, 1, 0, 9, 3};
        std::vector<TCounted*> added;
        for (int key : keys) {
            added.push_back(new TCounted(key, &deletions));
            vec.addElement(added.back());
        }
        ASSERT_EQ(vec.ii_count, 9);
        std::vector<TQVObject*> expected = {added[6], added[1], added[5], added[2], added[3],
                                            added[8], added[0], added[4], added[7]};
        for (int i = 0; i < 9; i++) EXPECT_EQ(vec.elementAt(i), expected[i]) << i;
        vec.setComparator(new TKeyComparator);  // the old comparator is freed (leak checkers would tell)
    }
    // The owning vector deletes all nine objects when it leaves scope.
    EXPECT_EQ(deletions, 9);
}

// With a null comparator, addElement appends at the end and returns the new index, 1.
TEST(OrderedVectorTest, WithoutComparatorAppends) {
    TQVObject a, b;
    TQVVectorOrdered vec(nullptr, 10, 10, false);
    vec.addElement(&a);
    EXPECT_EQ(vec.addElement(&b), 1);
    EXPECT_EQ(vec.elementAt(1), &b);
}

// ---- Strings ----

TEST(StringTest, ConstructionAndAssignmentForms) {
    // A default string has no buffer, yet c_str still gives "".
    TQVString empty;
    EXPECT_EQ(empty.ia_text, nullptr);
    EXPECT_STREQ(empty.c_str(), "");
    // Constructing from "" also leaves no buffer, unlike assigning "" at 723.
    EXPECT_EQ(TQVString("").ia_text, nullptr);
    TQVString copyOfEmpty(empty);
    EXPECT_EQ(copyOfEmpty.ia_text, nullptr);

    TQVString s("abc");
    EXPECT_EQ(s.ii_length, 3);
    TQVString copy(s);
    // Copying allocates a new buffer, so changing or freeing one string cannot affect the other.
    EXPECT_NE(copy.ia_text, s.ia_text);  // its own buffer
    EXPECT_EQ(text(copy), "abc");

    s = "";  // assignment from a pointer always gives an owned buffer
    ASSERT_NE(s.ia_text, nullptr);
    EXPECT_EQ(s.ii_length, 0);
    // Assigning a null pointer drops the buffer and resets the length.
    s = (const char*)nullptr;
    EXPECT_EQ(s.ia_text, nullptr);
    EXPECT_EQ(s.ii_length, 0);

    s = copy;
    EXPECT_EQ(text(s), "abc");
    s = empty;
    EXPECT_EQ(s.ii_length, 0);
    EXPECT_STREQ(s.c_str(), "");
    copy.clear();
    EXPECT_EQ(copy.ia_text, nullptr);
    EXPECT_EQ(copy.ii_length, 0);
}

// Assignment has to read its source before releasing the old buffer, since here the source is the
// buffer itself or lies inside it.
TEST(StringTest, SelfAssignmentKeepsText) {
    TQVString s("Data/mapa.mpb");
    TQVString& same = s;
    s = same;
    EXPECT_EQ(text(s), "Data/mapa.mpb");
    s = s.ia_text;  // its own buffer as the source
    EXPECT_EQ(text(s), "Data/mapa.mpb");
    // 13 is the length of "Data/mapa.mpb".
    EXPECT_EQ(s.ii_length, 13);
    // The offset of 5 skips "Data/", so the new text starts in the middle of the old buffer.
    s = s.ia_text + 5;  // a part of its own buffer
    EXPECT_EQ(text(s), "mapa.mpb");
}

// mid(pos, n) uses a zero-based pos and clips n to the end of the text. A pos at or past the end,
// a negative pos, or an n of zero or less gives "". A count of 2147483647 from pos 4 is still
// clipped to the one remaining character.
TEST(StringTest, Mid) {
    struct Case {
        int pos, n;
        const char* expected;
    } cases[] = {{2, 100, "CDE"}, {0, 5, "ABCDE"}, {1, 2, "BC"}, {5, 1, ""},          {6, 1, ""},
                 {-1, 2, ""},     {0, 0, ""},      {2, -3, ""},  {4, 2147483647, "E"}};
    TQVString s("ABCDE");
    for (const Case& c : cases) EXPECT_EQ(text(s.mid(c.pos, c.n)), c.expected) << c.pos << "," << c.n;
    EXPECT_EQ(text(TQVString().mid(0, 3)), "");
    // mid returns a new string and leaves its source unchanged.
    EXPECT_EQ(text(s), "ABCDE");
}

// Only ' ' is trimmed: tabs and newlines stay. When a text is all spaces, the two ends stop
// without crossing and leave a single space ("    " gives " ").
TEST(StringTest, TrimRemovesOnlySpacesAndNeverCrosses) {
    struct Case {
        const char* in;
        const char* expected;
    } cases[] = {{"  ab  ", "ab"},   {" a ", "a"},  {"    ", " "}, {"", ""},
                 {" ", " "},         {"a", "a"},    {"ab", "ab"},  {"a  b", "a  b"},
                 {"\tx\n", "\tx\n"}, {"   x", "x"}, {"x   ", "x"}};
    for (const Case& c : cases) EXPECT_EQ(text(TQVString(c.in).trim()), c.expected) << "[" << c.in << "]";
}

// Positions start at 1, and 0 means not found. An empty needle matches at 1, even in an empty
// haystack. "ABAB" reports the first "AB".
TEST(StringTest, FindStrGivesOneBasedPosition) {
    struct Case {
        const char* hay;
        const char* sub;
        int expected;
    } cases[] = {{"ABCDE", "CD", 3}, {"ABCDE", "X", 0},      {"ABCDE", "", 1}, {"ABCDE", "ABCDE", 1},
                 {"ABCDE", "DE", 4}, {"ABCDE", "ABCDEF", 0}, {"", "A", 0},     {"", "", 1},
                 {"ABAB", "AB", 1},  {"ABCDE", "E", 5}};
    for (const Case& c : cases) {
        TQVString sub(c.sub);
        EXPECT_EQ(TQVString(c.hay).findStr(sub), c.expected) << c.hay << " / " << c.sub;
    }
}

// Each + builds a new string; the operands are never changed, as 797 checks for dir.
TEST(StringTest, ConcatenationLeavesOperandsAlone) {
    TQVString empty;
    EXPECT_EQ(text(empty + "xy"), "xy");
    TQVString dir("Data/");
    EXPECT_EQ(text(dir + "config"), "Data/config");
    EXPECT_EQ(text(dir + TQVString("Fonts")), "Data/Fonts");
    EXPECT_EQ(text(dir + empty), "Data/");
    EXPECT_EQ(text(dir + ""), "Data/");
    // "Data/" (5) plus "abc" (3) gives length 8.
    EXPECT_EQ((dir + "abc").ii_length, 8);
    EXPECT_EQ(text(dir), "Data/");
    EXPECT_EQ((empty + empty).ii_length, 0);
}

// The replacement is done in place, for example turning backslash separators into slashes.
TEST(StringTest, ReplaceCharInPlace) {
    TQVString path("a\\b\\c");
    path.replaceChar('\\', '/');
    EXPECT_EQ(text(path), "a/b/c");
    TQVString empty;
    empty.replaceChar('a', 'b');  // no buffer: nothing to touch
    EXPECT_EQ(empty.ia_text, nullptr);
}

// Parsing is decimal: leading spaces are skipped, it stops at the first non-digit, "0042" is 42
// rather than octal, and an overflowing value is capped at 2147483647.
TEST(StringTest, IntValueFollowsStrtol) {
    struct Case {
        const char* in;
        int expected;
    } cases[] = {{" 12ab", 12},
                 {"", 0},
                 {"abc", 0},
                 {"-34", -34},
                 {"+7", 7},
                 {"0042", 42},
                 {"99999999999", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(TQVString(c.in).intValue(), c.expected) << c.in;
}

// The result is digits only. The sign is dropped (-7 with one decimal gives "70"), and each
// decimal appends a digit (42 with two gives "4200"). The most negative int comes out as
// "2147483648".
TEST(StringTest, NumToStrGivesDigitsWithoutSignOrPoint) {
    struct Case {
        long value;
        int decimals;
        const char* expected;
    } cases[] = {{42, 0, "42"},
                 {42, 2, "4200"},
                 {-7, 1, "70"},
                 {0, 0, "0"},
                 {0, 2, "000"},
                 {123456, 0, "123456"},
                 {-2147483647L - 1, 0, "2147483648"},
                 // Fewer than no decimals round to tens, hundreds..., halves to even, the first digit kept.
                 {123456, -3, "123000"},
                 {123456, -2, "123500"},
                 {150, -2, "200"},
                 {250, -2, "200"},
                 {999, -3, "1000"},
                 {42, -3, "40"},
                 {5, -1, "5"},
                 // Beyond a double's exact integers the digits are the double's, as with fcvt.
                 {9223372036854775807L, 0, "9223372036854775808"}};
    // As a trace: 123456 at -2 rounds its 56 up to give "123500"; 42 at -3 would round to nothing,
    // so its leading 4 is kept, giving "40".
    for (const Case& c : cases)
        EXPECT_EQ(text(TQVString::numToStr(c.value, c.decimals)), c.expected) << c.value;
}

// compare gives only a sign. A string without a buffer equals "" and sorts below any non-empty
// text.
TEST(StringTest, CompareAndCaseConversion) {
    EXPECT_EQ(TQVString("abc").compare(TQVString("abc")), 0);
    EXPECT_LT(TQVString("abc").compare(TQVString("abd")), 0);
    EXPECT_GT(TQVString("b").compare(TQVString()), 0);
    EXPECT_EQ(TQVString().compare(TQVString("")), 0);
    // Latin-1 letters (here E acute and e acute) are left as they are.
    TQVString mixed("Jugar \xC9\xE9 1");
    // The case functions return new strings, change only ASCII letters, and leave the original as
    // it was (859).
    EXPECT_EQ(text(mixed.toUpperCase()), "JUGAR \xC9\xE9 1");
    EXPECT_EQ(text(mixed.toLowerCase()), "jugar \xC9\xE9 1");
    EXPECT_EQ(text(mixed), "Jugar \xC9\xE9 1");
    EXPECT_EQ(TQVString().toUpperCase().ii_length, 0);
}

// ---- Rectangles ----

TEST(RectangleTest, ConstructionAndSetters) {
    // The two-argument form sets no position or size; all four fields stay 0, so the rectangle is
    // empty.
    TQVRectangle r(3, 4);
    EXPECT_EQ(r.ii_x, 0);
    EXPECT_EQ(r.ii_y, 0);
    EXPECT_EQ(r.ii_width, 0);
    EXPECT_EQ(r.ii_height, 0);
    EXPECT_TRUE(r.isEmpty());
    r.setBounds(1, 2, 3, 4);
    TQVRectangle copy(r);
    // 1 + 2 + 3 + 4 = 10 shows that the copy took all four fields.
    EXPECT_EQ(copy.ii_x + copy.ii_y + copy.ii_width + copy.ii_height, 10);
    copy.translate(5, -2);
    copy.setSize(7, 8);
    // translate(5, -2) moves (1, 2) to (6, 0), and setSize then replaces the size without moving
    // it.
    EXPECT_EQ(copy.ii_x, 6);
    EXPECT_EQ(copy.ii_y, 0);
    EXPECT_EQ(copy.ii_width, 7);
    EXPECT_EQ(copy.ii_height, 8);
    copy.setLocation(-1, -1);
    r.setBounds(copy);
    EXPECT_EQ(r.ii_x, -1);
    EXPECT_EQ(r.ii_height, 8);
    TQVRectangle assigned;
    assigned = r;
    EXPECT_EQ(assigned.ii_width, 7);
}

// A point is inside when x <= px < x + width, and likewise for y. So 10 is outside a rectangle of
// width 10 at 0, and a zero-size rectangle contains not even its own corner.
TEST(RectangleTest, ContainsHasExclusiveRightAndBottom) {
    struct Case {
        int px, py;
        bool inside;
    } cases[] = {{0, 0, true}, {9, 9, true}, {10, 5, false}, {5, 10, false}, {-1, 5, false}, {5, -1, false}};
    TQVRectangle r(0, 0, 10, 10);
    for (const Case& c : cases) EXPECT_EQ(r.contains(c.px, c.py), c.inside) << c.px << "," << c.py;
    EXPECT_FALSE(TQVRectangle(5, 5, 0, 0).contains(5, 5));
}

TEST(RectangleTest, Intersects) {
    struct Case {
        TQVRectangle a, b;
        bool expected;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false},  // touching edge
        {{0, 0, 10, 10}, {0, 10, 5, 5}, false},  {{0, 0, 10, 10}, {9, 9, 5, 5}, true},
        {{0, 0, 10, 10}, {5, 5, 0, 0}, true},  // zero size strictly inside
        {{0, 0, 10, 10}, {-5, -5, 5, 5}, false}, {{0, 0, 10, 10}, {-5, -5, 6, 6}, true},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},
    };
    // Each pair is also checked reversed, since intersects must not depend on the order of its
    // operands.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.expected) << c.b.ii_x << "," << c.b.ii_y;
        EXPECT_EQ(c.b.intersects(c.a), c.expected) << "reversed " << c.b.ii_x << "," << c.b.ii_y;
    }
}

// The intersection may come out with negative size: for 0..10 and 20..25 it starts at 20 and its
// width is 10 - 20 = -10. Its emptiness must still agree with intersects.
TEST(RectangleTest, UnionAndIntersection) {
    struct Case {
        TQVRectangle a, b, uni, inter;
    } cases[] = {
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 25, 25}, {20, 20, -10, -10}},
        {{0, 0, 10, 10}, {20, 20, 0, 0}, {0, 0, 20, 20}, {20, 20, -10, -10}},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}, {5, 5, 5, 5}},
        {{2, 3, 4, 5}, {2, 3, 4, 5}, {2, 3, 4, 5}, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        TQVRectangle u = c.a.unionRect(c.b), i = c.a.intersection(c.b);
        EXPECT_EQ(std::vector<int>({u.ii_x, u.ii_y, u.ii_width, u.ii_height}),
                  std::vector<int>({c.uni.ii_x, c.uni.ii_y, c.uni.ii_width, c.uni.ii_height}));
        EXPECT_EQ(std::vector<int>({i.ii_x, i.ii_y, i.ii_width, i.ii_height}),
                  std::vector<int>({c.inter.ii_x, c.inter.ii_y, c.inter.ii_width, c.inter.ii_height}));
        EXPECT_EQ(i.isEmpty(), !c.a.intersects(c.b));
    }
}

// ---- Random numbers ----

TEST(RandomTest, NextIntStaysInBounds) {
    // nextInt(n) gives values in 0..n-1. Bounds of 0 and 1 both give only 0.
    TQVRandom::init(1234);
    EXPECT_EQ(TQVRandom::nextInt(0UL), 0);
    EXPECT_EQ(TQVRandom::nextInt(1UL), 0);
    std::set<int> twos, fives;
    for (int i = 0; i < 1000; i++) {
        int two = TQVRandom::nextInt(2UL), five = TQVRandom::nextInt(5UL);
        ASSERT_TRUE(two == 0 || two == 1) << two;
        ASSERT_TRUE(five >= 0 && five < 5) << five;
        twos.insert(two);
        fives.insert(five);
    }
    // Over 1000 draws, every allowed value of both bounds must turn up.
    EXPECT_EQ(twos.size(), 2u);
    EXPECT_EQ(fives.size(), 5u);
    // Without a bound the value is anywhere in 0..RAND_MAX.
    int any = TQVRandom::nextInt();
    EXPECT_TRUE(any >= 0 && any <= RAND_MAX);
}

// Re-seeding with the same value restarts the same sequence.
TEST(RandomTest, SameSeedRepeatsTheSequence) {
    std::vector<int> first, second;
    TQVRandom::init(77);
    for (int i = 0; i < 8; i++) first.push_back(TQVRandom::nextInt(1000UL));
    TQVRandom::init(77);
    for (int i = 0; i < 8; i++) second.push_back(TQVRandom::nextInt(1000UL));
    EXPECT_EQ(first, second);
    TQVRandom::init(0);  // seeds from the clock; must simply not fail
    EXPECT_LT(TQVRandom::nextInt(5UL), 5);
}

// Every target draws the GNU C library's rand() sequence, so a seeded run (animation phases, the hint
// number) repeats on the desktop, the consoles and in the browser alike. Seed 0 counts as 1, as for srand.
TEST(RandomTest, SequenceIsTheGnuLibrarysOnEveryTarget) {
    const struct {
        unsigned seed;
        std::vector<int> first;
    } cases[] = {
        {1, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
        {0, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
        {77, {164215730, 618066554, 1684787909, 1344374482, 1927109293}},
        {4294967295u, {254925627, 1205188300, 366127624, 1401405153, 76053476}},
    };
    for (const auto& c : cases) {
        // setSeed takes the exact seed: 0 must give the same numbers as 1, and 4294967295 checks
        // the largest unsigned seed.
        TQVRandom::setSeed(c.seed);
        std::vector<int> drawn;
        for (size_t i = 0; i < c.first.size(); i++) drawn.push_back(TQVRandom::nextInt());
        EXPECT_EQ(drawn, c.first) << "seed " << c.seed;
    }
}

// ---- Message queue ----

TEST(MessageQueueTest, EmptyQueueGivesNullMessage) {
    // An empty queue answers with the shared NULL_MSG object, whose code is 0 and whose parameters
    // are null. Dispatching from an empty queue leaves the count at 0.
    TQVMsgQueue queue;
    EXPECT_FALSE(queue.hasMessage());
    TQVMsg* msg = queue.getMessage();
    EXPECT_EQ(msg, &TQVMsgQueue::NULL_MSG);
    EXPECT_EQ(msg->ii_code, 0);
    EXPECT_EQ(msg->io_param1, nullptr);
    EXPECT_EQ(msg->io_param2, nullptr);
    queue.dispatchMessage();
    EXPECT_EQ(queue.getMessageCount(), 0);
}

TEST(MessageQueueTest, MessagesComeOutInTheOrderPut) {
    int a = 1, b = 2;
    TQVMsgQueue queue;
    // Odd codes carry &b as the second parameter and even codes carry null, so a parameter swap
    // between messages would show.
    for (int code = 1; code <= 12; code++) queue.putMessage(code, &a, code % 2 ? &b : nullptr);
    EXPECT_EQ(queue.getMessageCount(), 12);
    // Each getMessage is paired with dispatchMessage before the next, and the codes must come back
    // as 1 to 12 in that order.
    for (int code = 1; code <= 12; code++) {
        ASSERT_TRUE(queue.hasMessage());
        TQVMsg* msg = queue.getMessage();
        EXPECT_EQ(msg->ii_code, code);
        EXPECT_EQ(msg->io_param1, &a);
        EXPECT_EQ(msg->io_param2, code % 2 ? &b : nullptr);
        queue.dispatchMessage();
    }
    EXPECT_FALSE(queue.hasMessage());
    EXPECT_EQ(queue.getMessage(), &TQVMsgQueue::NULL_MSG);
}

// After clearQueue the queue answers as empty (code 0), and it accepts new messages again.
TEST(MessageQueueTest, ClearQueueEmptiesIt) {
    TQVMsgQueue queue;
    queue.putMessage(5, nullptr, nullptr);
    queue.putMessage(6, nullptr, nullptr);
    queue.clearQueue();
    EXPECT_EQ(queue.getMessageCount(), 0);
    EXPECT_EQ(queue.getMessage()->ii_code, 0);
    queue.putMessage(7, nullptr, nullptr);
    EXPECT_EQ(queue.getMessage()->ii_code, 7);
}

}  // namespace
