// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The creature-kind table the sprites play from and the picture catalogue (content/pictures/catalogue.txt)
// that the picture tests and the review sheets read must name the same sequences with the same pictures.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../tools/pixelart/catalogue.h"
#include "criatura.h"

namespace {

class CreatureTable : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        catalogue::Catalogue cat;
        ASSERT_TRUE(
            catalogue::load(std::string(ZEPHREL_SOURCE_DIR) + "/content/pictures/catalogue.txt", cat, error))
            << error;
        for (const catalogue::Sequence& s : cat.sequences) sequences_[s.name] = s.images;
    }

    // The catalogue's pictures of a sequence, or a failure naming the kind.
    static void expectInCatalogue(int kind, const char* name, const int* images, int length) {
        const std::string what = "kind " + std::to_string(kind) + " plays " + (name ? name : "(no name)");
        ASSERT_NE(name, nullptr) << what;
        ASSERT_NE(images, nullptr) << what;
        auto found = sequences_.find(name);
        ASSERT_NE(found, sequences_.end()) << what << ", which the catalogue does not list";
        EXPECT_EQ(std::vector<int>(images, images + length), found->second) << what;
    }

    static std::map<std::string, std::vector<int>> sequences_;
};
std::map<std::string, std::vector<int>> CreatureTable::sequences_;

TEST_F(CreatureTable, EveryKindPlaysASequenceOfTheCatalogue) {
    ASSERT_GT(criatura::kKindCount, 0);
    for (int i = 0; i < criatura::kKindCount; i++) {
        const criatura::Kind& k = criatura::kKinds[i];
        expectInCatalogue(k.kind, k.animName, k.anim, k.length);
        if (k.alt != nullptr || k.altName != nullptr) expectInCatalogue(k.kind, k.altName, k.alt, k.length);
    }
}

TEST_F(CreatureTable, EveryCreatureSequenceOfTheCatalogueIsPlayed) {
    std::set<std::string> played;
    for (int i = 0; i < criatura::kKindCount; i++) {
        const criatura::Kind& k = criatura::kKinds[i];
        if (k.animName) played.insert(k.animName);
        if (k.altName) played.insert(k.altName);
    }
    for (const auto& s : sequences_) {
        if (s.first.rfind("Pelko.", 0) == 0) continue;  // the hero's own, not a creature kind's
        EXPECT_TRUE(played.count(s.first)) << s.first << " is in the catalogue but no creature kind plays it";
    }
}

TEST_F(CreatureTable, EachKindIsListedOnce) {
    std::set<int> seen;
    for (int i = 0; i < criatura::kKindCount; i++)
        EXPECT_TRUE(seen.insert(criatura::kKinds[i].kind).second)
            << "kind " << criatura::kKinds[i].kind << " is listed twice (only the first would count)";
}

}  // namespace
