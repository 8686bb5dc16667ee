/*
 * Supplies the shared set-up of the progress tests. SetUp puts a small zoo table in memory before
 * the test body runs; a test may then swap the resources or pre-fill the store, and Load starts
 * the static record on them.
 */
#include "ProgressFixture.hpp"

#include "platform/headless/MemoryResources.hpp"

const char* const SmallZooTable =
    R"([{"zooLv":[[100,5],[200,6],[300,7]],"animalLv":[1,2,3,4,5]},)"
    R"({"zooLv":[[1000,10],[2000,20]],"animalLv":[1,2]},)"
    R"({"zooLv":[[50,1],[60,1],[70,1],[80,1]],"animalLv":[1,1,1,1,1,1]}])";

platform::LocalDateTime SampleNow() {
    return platform::LocalDateTime::FromLocal(2026, 12, 18, 9, 41, 7, 5242311, 60);
}

void ProgressTest::SetUp() { UseZooTable(SmallZooTable); }

void ProgressTest::Load() { ApplicationModel::Init(&store, resources.get(), &clock, &haptics, &analytics); }

void ProgressTest::UseZooTable(const std::string& json) {
    resources = platform::CreateMemoryResources({{"Zoo/ZooLvData", json}});
}

void ProgressTest::UseShippedContent() { resources = platform::CreateFolderResources(platform::DefaultContentRoot()); }
