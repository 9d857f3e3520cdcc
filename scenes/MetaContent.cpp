/*
 * Turns the JSON text of the progression screens into a MetaContent, checking values as it reads
 * them. Load reads the file and hands its text to Parse, which takes the sections in a fixed
 * order: the upgrades come before the coin pool because the pool's smallest size depends on their
 * number. Each object gets a ContentReader of its own and is closed with RejectUnknown, so the
 * read of a new field belongs above that call. A failed check ends the load, and no half-filled
 * result is returned.
 */
#include "scenes/MetaContent.h"

#include <cstdlib>

#include "scenes/ContentLoader.h"
#include "scenes/ContentReader.h"

using json = ContentReader::json;

namespace {

MetaContent::Picture ReadPicture(ContentReader r) {
    MetaContent::Picture picture;
    picture.glyph = r.Text("glyph");
    picture.color = r.Color("color");
    r.RejectUnknown("a picture");
    return picture;
}

// Matches the text exactly, case included. Fail ends the read by throwing, so no return follows
// it; a new VideoType needs an entry in the table and in the message.
VideoType ReadVideo(ContentReader& r) {
    static const std::pair<const char*, VideoType> names[] = {{"GiveCoins", VideoType::GiveCoins},
                                                              {"OnTarnwick_2x", VideoType::OnTarnwick_2x},
                                                              {"OnDailyReward_2x", VideoType::OnDailyReward_2x},
                                                              {"OnFillPanal_Reward", VideoType::OnFillPanal_Reward},
                                                              {"OnUpgrade_Btn1", VideoType::OnUpgrade_Btn1},
                                                              {"OnUpgrade_Btn2", VideoType::OnUpgrade_Btn2},
                                                              {"OnUpgrade_Btn3", VideoType::OnUpgrade_Btn3}};
    const std::string text = r.Text("video");
    for (const auto& [name, type] : names)
        if (text == name) return type;
    r.Fail("video",
           "must be a video reason (GiveCoins, OnTarnwick_2x, OnDailyReward_2x, OnFillPanal_Reward, "
           "OnUpgrade_Btn1, OnUpgrade_Btn2 or OnUpgrade_Btn3), got \"" +
               text + "\"");
}

}  // namespace

std::filesystem::path MetaContent::DefaultFile() { return ContentLoader::ContentDirectory() / "ui" / "meta.json"; }

MetaContent MetaContent::Load(const std::filesystem::path& file) {
    return Parse(ContentReader::ReadFile(file), file.string());
}

MetaContent MetaContent::Parse(const std::string& text, const std::string& fileName) {
    const json doc = ContentReader::Parse(text, fileName);
    MetaContent meta;
    ContentReader top(fileName, "", doc);

    ContentReader upgrades = top.Object("upgrades");
    meta.pressedScale = upgrades.Positive("pressedScale", 1);
    const json& buttons = upgrades.List("buttons");
    for (size_t i = 0; i < buttons.size(); ++i) {
        ContentReader b = upgrades.Entry("buttons", i, buttons[i]);
        Upgrade upgrade;
        upgrade.title = b.Text("title");
        b.NameEntry(upgrade.title);
        upgrade.key = b.Text("key");
        // The current upgrade is not in the list yet, so it is compared with earlier ones only.
        // Two buttons with one key would share a stored level.
        for (const Upgrade& earlier : meta.upgrades)
            if (earlier.key == upgrade.key)
                b.Fail("key", "\"" + upgrade.key + "\" is already the key of " + earlier.title);
        upgrade.price = b.Whole("price", 1, 1000000000);
        upgrade.video = ReadVideo(b);
        const json& pictures = b.List("pictures");
        if (pictures.empty()) b.Fail("pictures", "must hold at least one picture");
        for (size_t p = 0; p < pictures.size(); ++p)
            upgrade.pictures.push_back(ReadPicture(b.Element("pictures", p, pictures[p])));
        b.RejectUnknown("an upgrade button");
        meta.upgrades.push_back(std::move(upgrade));
    }
    upgrades.RejectUnknown("the upgrades");

    const json& drones = top.List("drones");
    if (drones.empty() || drones.size() > 9) top.Fail("drones", "must hold 1 to 9 drones");
    for (size_t i = 0; i < drones.size(); ++i) {
        ContentReader d = top.Entry("drones", i, drones[i]);
        Drone drone;
        drone.free = d.Bool("free");
        if (i == 0 && !drone.free) d.Fail("free", "must be true: the first drone is the one selected by default");
        drone.color = d.Color("color");
        d.RejectUnknown("a drone");
        meta.drones.push_back(drone);
    }

    ContentReader daily = top.Object("dailyRewards");
    const json& days = daily.List("days");
    // The count is checked before the days are read, so a wrong number is reported ahead of an
    // error inside a day.
    if (days.size() != 7)
        daily.Fail("days", "must hold exactly seven days (the calendar wraps after the seventh), got " +
                               std::to_string(days.size()));
    for (size_t i = 0; i < days.size(); ++i) {
        ContentReader d = daily.Entry("days", i, days[i]);
        Day day;
        day.title = d.Text("title");
        day.value = d.Whole("value", 1, 1000000000);
        d.RejectUnknown("a day");
        meta.days.push_back(std::move(day));
    }
    daily.RejectUnknown("the daily rewards");

    ContentReader pool = top.Object("coinPool");
    // Five coins for each upgrade button, and at least one when there are none: three buttons need
    // 15, so a size of 14 is refused. The upper limit is 200 however many buttons there are.
    const int needed = std::max(1, 5 * static_cast<int>(meta.upgrades.size()));
    meta.coinPoolSize = pool.Whole("size", needed, 200);
    meta.coinRadius = pool.Whole("radius", 0, 2000);
    pool.RejectUnknown("the coin pool");

    ContentReader showcase = top.Object("showcase");
    meta.showcase = ReadPicture(showcase.Object("picture"));
    // A distance of zero is allowed, but the duration has to be above zero and at most 60.
    meta.hoverDistance = showcase.Range("hoverDistance", 0, 1000);
    meta.hoverDuration = showcase.Positive("hoverDuration", 60);
    showcase.RejectUnknown("the showcase");

    ContentReader keys = top.Object("keyScreen");
    meta.keys = keys.Whole("keys", 1, 9);
    keys.RejectUnknown("the key screen");

    // Checked last, after the six sections above have been asked for; a seventh has to be read
    // before this line.
    top.RejectUnknown("the progression screens");
    return meta;
}
