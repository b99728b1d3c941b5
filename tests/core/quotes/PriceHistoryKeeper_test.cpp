#include "core/quotes/PriceHistoryKeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

constexpr PriceDay kMonday = 738'954;  // any day will do; the keeper never reads the clock

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class PriceHistoryKeeperTest : public ::testing::Test {
protected:
    std::string Portfolio(const std::string& name) const { return (temp.Path() / name).string(); }

    TempFolder temp{"velmora-keeper"};
    std::string first = Portfolio("first.kx7");
    std::string second = Portfolio("second.kx7");
    const std::string history = "Symbol,Date,Close\nAB," + PriceDayText(kMonday) + ",12.5\n";
};

// Opening a portfolio does not read its history: a damaged file is found when the
// history is first needed, and what it holds then is what the file holds then.
TEST_F(PriceHistoryKeeperTest, ReadsTheHistoryWhenFirstAskedFor) {
    WriteText(PriceHistoryPath(first), "no history at all\n");
    PriceHistoryKeeper keeper;
    keeper.Open(first);
    EXPECT_TRUE(keeper.History().Empty());

    WriteText(PriceHistoryPath(first), history);
    EXPECT_TRUE(keeper.Load().empty());
    EXPECT_EQ(keeper.History().CloseOn("AB", kMonday), std::optional<float>(12.5f));

    WriteText(PriceHistoryPath(first), "damaged\n");
    EXPECT_TRUE(keeper.Load().empty()) << "read once per opening";
    keeper.Open(first);
    EXPECT_FALSE(keeper.Load().empty());
}

// A price that arrives before anything asked for the history goes to the end of the file
// without reading it, and is part of the history when it is read.
TEST_F(PriceHistoryKeeperTest, RecordingDoesNotWaitForTheHistory) {
    WriteText(PriceHistoryPath(first), history);
    PriceHistoryKeeper keeper;
    keeper.Open(first);
    EXPECT_TRUE(keeper.Record({{.symbol = "AB", .day = kMonday + 1, .close = 13.0f}}).empty());
    EXPECT_EQ(ReadText(PriceHistoryPath(first)),
              history + "AB," + PriceDayText(kMonday + 1) + ",13\n");
    EXPECT_TRUE(keeper.Load().empty());
    EXPECT_EQ(keeper.History().CloseOn("AB", kMonday), std::optional<float>(12.5f));
    EXPECT_EQ(keeper.History().CloseOn("AB", kMonday + 1), std::optional<float>(13.0f));
}

TEST_F(PriceHistoryKeeperTest, SaveAsCopiesTheFileAsItIs) {
    // Lines that reading drops (a close replaced later in the file) survive a copy.
    const std::string kept = history + "AB," + PriceDayText(kMonday) + ",12.75\n";
    WriteText(PriceHistoryPath(first), kept);
    PriceHistoryKeeper keeper;
    keeper.Open(first);
    EXPECT_TRUE(keeper.SavedAs(second).empty());
    EXPECT_EQ(ReadText(PriceHistoryPath(second)), kept);
    EXPECT_EQ(ReadText(PriceHistoryPath(first)), kept);

    EXPECT_TRUE(keeper.Load().empty());
    EXPECT_EQ(keeper.History().CloseOn("AB", kMonday), std::optional<float>(12.75f));
    const std::string third = Portfolio("third.kx7");
    EXPECT_TRUE(keeper.SavedAs(third).empty());
    EXPECT_EQ(ReadText(PriceHistoryPath(third)), kept);
}

// Saved over another portfolio, this one does not take the other's prices as its own.
TEST_F(PriceHistoryKeeperTest, SaveAsOverAnotherPortfolioDropsItsHistory) {
    WriteText(PriceHistoryPath(second), history);
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "history read" : "history not read");
        PriceHistoryKeeper keeper;
        keeper.Open(first);
        if (read) {
            EXPECT_TRUE(keeper.Load().empty());
        }
        EXPECT_TRUE(keeper.SavedAs(second).empty());
        EXPECT_FALSE(std::filesystem::exists(PriceHistoryPath(second)));
        WriteText(PriceHistoryPath(second), history);
    }
}

TEST_F(PriceHistoryKeeperTest, PricesOfANewPortfolioGoWithItsFirstSave) {
    PriceHistoryKeeper keeper;
    keeper.Clear();
    EXPECT_TRUE(keeper.Record({{.symbol = "AB", .day = kMonday, .close = 12.5f}}).empty());
    EXPECT_TRUE(keeper.SavedAs(first).empty());
    EXPECT_EQ(ReadText(PriceHistoryPath(first)), history);
}

}  // namespace
