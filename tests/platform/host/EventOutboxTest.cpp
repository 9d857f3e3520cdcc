/*
 * Checks the store that keeps analytics events on disk between launches. Opening an EventOutbox on
 * a folder starts a new launch number, Accept and Reject write rows, and the static readers take
 * the folder rather than an open outbox. The rows span launches, while the accepted counts belong
 * to the one object. The oldest events are dropped once kKeptRows is passed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/EventOutbox.h"

namespace {

class EventOutboxTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so tests do not share rows. It is removed but
    // not created: opening an outbox makes it, and the last test relies on its absence.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tarnwick-outbox-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(EventOutboxTest, RowsOutliveTheProcessAndEachOpeningIsANewLaunch) {
    {
        EventOutbox first(dir.string());
        first.Accept("GameAnalytics", "Game_Started", R"({"category":"design"})");
        // Event text is data, never SQL.
        first.Accept("Firebase", "x'); DROP TABLE events; --", R"({"q":"it's"})");
        // Rejected rows are kept apart with the rule they broke, so this one is missing from the
        // three events read below.
        first.Reject("Firebase", std::string(41, 'e'), "the event name must be 1 to 40 characters long", "{}");
        EXPECT_EQ(first.launch(), 1);
    }  // no orderly shutdown is needed: each row was committed when it was written
    EventOutbox second(dir.string());
    EXPECT_EQ(second.launch(), 2);
    second.Accept("Adjust", "ad_revenue", "{}");
    // Read while `second` is still open, so its row must already be visible to another reader.
    auto events = EventOutbox::ReadEvents(dir.string());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].event, "x'); DROP TABLE events; --");
    EXPECT_EQ(events[1].parameters, R"({"q":"it's"})");
    EXPECT_EQ(events[0].launch, 1);
    EXPECT_EQ(events[2].launch, 2);
    EXPECT_FALSE(events[0].time.empty());
    auto rejects = EventOutbox::ReadRejects(dir.string());
    ASSERT_EQ(rejects.size(), 1u);
    EXPECT_EQ(rejects[0].rule, "the event name must be 1 to 40 characters long");
    EXPECT_EQ(second.accepted("Adjust"), 1) << "the counts are this run's";
    EXPECT_EQ(second.accepted("GameAnalytics"), 0);
}

TEST_F(EventOutboxTest, OnlyTheNewestEventsAreKept) {
    {
        EventOutbox first(dir.string());
        for (int i = 0; i < EventOutbox::kKeptRows; ++i) first.Accept("GameAnalytics", "e" + std::to_string(i), "{}");
    }
    EventOutbox second(dir.string());
    for (int i = EventOutbox::kKeptRows; i < EventOutbox::kKeptRows + 50; ++i)
        second.Accept("GameAnalytics", "e" + std::to_string(i), "{}");
    const auto events = EventOutbox::ReadEvents(dir.string());
    ASSERT_EQ(events.size(), static_cast<size_t>(EventOutbox::kKeptRows));
    // kKeptRows + 50 events were written over two launches. The oldest 50, e0 to e49, are gone,
    // which leaves e50 first and the total at kKeptRows.
    EXPECT_EQ(events.front().event, "e50");
    EXPECT_EQ(events.back().event, "e" + std::to_string(EventOutbox::kKeptRows + 49));
    EXPECT_EQ(events.back().launch, 2);
}

TEST_F(EventOutboxTest, ReadingAFolderWithoutEventsSaysSo) {
    try {
        // Nothing has opened an outbox here, so the reader must throw rather than return an empty
        // list.
        EventOutbox::ReadEvents(dir.string());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no events recorded"), std::string::npos) << e.what();
    }
}

}  // namespace
