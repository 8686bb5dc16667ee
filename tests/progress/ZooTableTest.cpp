#include <cmath>

#include "ProgressFixture.hpp"

using M = ApplicationModel;

// The shipped zoo table, read by the record from the content folder.
class ShippedZooTable : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        UseShippedContent();
        Load();
    }
};

TEST_F(ShippedZooTable, HasOneUsableEntryPerAnimal) {
    ASSERT_EQ(M::ZooLvDataLst.size(), M::AnimalIdLst.size());
    EXPECT_EQ(M::GuajiTimeLst.size(), M::AnimalIdLst.size());
    for (size_t z = 0; z < M::ZooLvDataLst.size(); ++z) {
        const ZooLvData& data = M::ZooLvDataLst[z];
        SCOPED_TRACE("zoo " + std::to_string(z));
        EXPECT_GE(data.zooLv.size(), 5u);
        EXPECT_LE(data.zooLv.size(), M::GuajiCoinLst[z].size());  // every level earns idle income
        EXPECT_GE(data.animalLv.size(), 5u);                       // the animal level can reach 5
        for (const auto& level : data.zooLv) {
            EXPECT_EQ(level.size(), 2u);
            EXPECT_GT(level[0], 0);
            EXPECT_GT(level[1], 0);
        }
        for (int stars : data.animalLv) EXPECT_GT(stars, 0);
        EXPECT_EQ(data.animalLv[0], data.animalLv[1]);  // the unbuilt preview shows the first real award
    }
}

TEST_F(ShippedZooTable, PricesRiseWithinAndAcrossZoos) {
    for (size_t z = 0; z < M::ZooLvDataLst.size(); ++z) {
        const auto& levels = M::ZooLvDataLst[z].zooLv;
        for (size_t L = 1; L < levels.size(); ++L) EXPECT_GT(levels[L][0], levels[L - 1][0]) << z << " " << L;
        if (z > 0) {
            EXPECT_GT(levels[0][0], M::ZooLvDataLst[z - 1].zooLv[0][0]) << z;
            EXPECT_GT(levels.back()[0], M::ZooLvDataLst[z - 1].zooLv.back()[0]) << z;
        }
    }
    EXPECT_LE(M::ZooLvDataLst.front().zooLv[0][0], 150);  // one stage win builds the first zoo
    EXPECT_GE(M::ZooLvDataLst.back().zooLv.back()[0], 2000);
}

TEST_F(ShippedZooTable, BuildingEveryLevelEarnsTheNextStarLevel) {
    // Without videos: the building levels and the free first animal upgrade of zoo j cover the
    // stars of star level j, so building out zoos 0..i-1 always opens zoo i.
    for (size_t z = 0; z < M::ZooLvDataLst.size(); ++z) {
        const ZooLvData& data = M::ZooLvDataLst[z];
        int stars = data.animalLv[1];
        for (const auto& level : data.zooLv) stars += level[1];
        EXPECT_GE(stars, M::StarExperencetLst[z]) << z;
        EXPECT_LE(stars, M::StarExperencetLst[z] * 5 / 4) << z;  // and not so many that levels are skipped
    }
}

namespace {

// Credits stars as the star flight does: in shares, one AddStar per arriving icon.
void flyStars(int stars) {
    int icons = stars <= 50 ? 10 : stars >= 500 ? 50 : int(std::lround((stars - 50) / 15.0)) + 10;
    for (int i = 0; i < icons; ++i) M::AddStar(stars / icons + (i == 0 ? stars % icons : 0));
}

}  // namespace

TEST_F(ShippedZooTable, APlayerWithoutVideosBuildsTheWholeZoo) {
    // Every animal collected; coins without end. The zoo rules alone must lead from the first
    // build to the last level of the last zoo.
    M::CurrentAnimalIndex = 12;
    M::AddCoin(1000000000);
    int steps = 0;
    while (steps++ < 1000) {
        int zoo = M::IsZooLstCanBuy();
        if (zoo < 0) break;
        auto& levels = M::GetZooLevelByIndex(zoo);
        int level = levels[0];
        M::AddCoin(-M::GetLevelCoinCost(zoo, level));
        levels[0] = level + 1;
        M::SaveZooLevelDic();
        flyStars(M::ZooLvDataLst[zoo].zooLv[level][1]);
        if (level == 0) {
            M::FreshGuajiTime(zoo);
            M::NextZooIndex();
            levels[1] = 1;
            M::SaveZooLevelDic();
            flyStars(M::ZooLvDataLst[zoo].animalLv[1]);  // the free animal upgrade
            levels[1] = 2;
            M::SaveZooLevelDic();
        }
    }
    EXPECT_EQ(M::CurrentZooIndex, 12);
    for (int z = 0; z < 12; ++z) EXPECT_EQ(M::GetZooLevelByIndex(z)[0], M::GetMaxLevel(z, 0)) << z;
    EXPECT_EQ(M::CurrentStarLevel, 12);
}
