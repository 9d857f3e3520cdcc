/*
 * Checks the simulated device that the game and its services see: memory, locale, advertising id,
 * toasts, ping and links. Each test builds an SdkFixture from a JSON profile, which sets up the
 * host, and then asks Device::current() or Overlay::current(). Time passes only through fx.Run, so
 * delays are exact and need no waiting. Tests about stored data pass a folder and build several
 * fixtures on it in turn, each one playing the part of a launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/Ping.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Device.h"
#include "platform/host/Overlay.h"
#include "platform/ui/Text.h"
#include "tests/TempDir.h"
#include "tests/platform/host/SdkFixture.h"

namespace {

using nlohmann::json;

TEST(DeviceTest, MemoryIsTheMachinesUnlessTheProfileSetsIt) {
    {
        // The block ends this fixture before the next is built. A fixture's destructor clears the
        // current preference store, so overlapping ones would take the store from each other.
        SdkFixture fx(json{{"device", {{"memoryMB", 1024}}}});
        EXPECT_EQ(Device::current().systemMemorySize(), 1024);
    }
    SdkFixture fx;
    EXPECT_EQ(Device::current().systemMemorySize(), Device::MachineMemoryMB());
    EXPECT_GT(Device::MachineMemoryMB(), 0);
    EXPECT_THROW(Device::Read(SdkProfile::FromJson(json{{"device", {{"memoryMB", "lots"}}}}, "p.json")),
                 SdkProfileError)
        << "a profile that cannot be used is refused when it is read, before a run";
}

TEST(DeviceTest, TheDeviceRemoteConfigSeesHasDefaultsAndRefusesWhatNoDeviceReports) {
    // An empty profile shows the defaults.
    Device::Settings shipped = Device::Read(SdkProfile());
    EXPECT_EQ(shipped.os, "android");
    EXPECT_EQ(shipped.appVersion, Device::kGameVersion);
    EXPECT_EQ(shipped.country, "US");
    EXPECT_EQ(shipped.language, "en");
    Device::Settings custom = Device::Read(SdkProfile::FromJson(
        json{{"device", {{"os", "ios"}, {"appVersion", "2.10.1"}, {"country", "br"}, {"language", "pt-BR"}}}},
        "p.json"));
    EXPECT_EQ(custom.os + " " + custom.appVersion + " " + custom.country + " " + custom.language,
              "ios 2.10.1 br pt-BR");
    struct Case {
        json device;
        const char* error;
    } cases[] = {
        {{{"os", "windows"}}, "p.json: device.os: expected one of \"android\", \"ios\", not \"windows\""},
        {{{"appVersion", "1.x"}},
         "p.json: device.appVersion: expected numbers joined by dots such as \"1.2.0\", not \"1.x\""},
        {{{"appVersion", 2}}, "p.json: device.appVersion: expected a text"},
        {{{"country", "USA"}},
         "p.json: device.country: expected a two-letter country code such as \"DE\", not \"USA\""},
        {{{"language", "english!"}},
         "p.json: device.language: expected a language tag such as \"en\" or \"pt-BR\", not \"english!\""},
    };
    for (const Case& c : cases) {
        try {
            // Device::Read is what has to throw or FromJson before it; reaching the next line
            // means a bad value was accepted.
            Device::Read(SdkProfile::FromJson(json{{"device", c.device}}, "p.json"));
            ADD_FAILURE() << c.device.dump() << " accepted";
        } catch (const SdkProfileError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    SdkProfile misspelt = SdkProfile::FromJson(json{{"device", {{"contry", "DE"}}}}, "p.json");
    // Reading alone lets the misspelt key pass. It is RejectUnread that finds `contry` left over,
    // so it has to come after the read.
    Device::Read(misspelt);
    EXPECT_THROW(misspelt.RejectUnread({"device"}), SdkProfileError);
}

TEST(DeviceTest, TheAdvertisingIdIsMadeOnceAndKeptInTheDataFolder) {
    TempDir data;
    const auto dir = data.path();
    std::string first;
    {
        SdkFixture fx(json::object(), dir.string());
        first = Device::current().AdvertisingId();
        // A UUID in text form has 36 characters: 32 hex digits and 4 hyphens.
        EXPECT_EQ(first.size(), 36u);
        EXPECT_EQ(Device::current().AdvertisingId(), first);
    }
    {
        // The seed differs from the first launch, yet the id is the same: an id already in the
        // folder wins over one made from the seed.
        SdkFixture fx(json{{"seed", 99}}, dir.string());
        EXPECT_EQ(Device::current().AdvertisingId(), first) << "the next launch reads the same id";
    }
    {
        // Limiting ad tracking hides the id even though this folder already holds one.
        SdkFixture fx(json{{"device", {{"limitAdTracking", true}}}}, dir.string());
        EXPECT_EQ(Device::current().AdvertisingId(), "00000000-0000-0000-0000-000000000000");
    }
    {
        // A profile can also make the id unavailable, and then the call throws although an id is
        // stored.
        SdkFixture fx(json{{"device", {{"advertisingId", "missing"}}}}, dir.string());
        EXPECT_THROW(Device::current().AdvertisingId(), DeviceError);
    }
}

TEST(DeviceTest, AToastShowsForAboutTwoSecondsAndIsRecorded) {
    SdkFixture fx;
    Device& device = Device::current();
    device.ShowToast("视频没准备好");
    EXPECT_EQ(device.lastToast(), "视频没准备好");
    EXPECT_EQ(device.actions().back(), "toast: 视频没准备好");
    // The two runs bracket the two seconds: still showing at 1.9 s, gone at 2.1 s.
    fx.Run(1.9);
    EXPECT_TRUE(Overlay::current().toastShowing());
    EXPECT_EQ(fx.engine.FindObject("SDK Overlay/Toast/Label")->GetComponent<Text>()->text, "视频没准备好");
    fx.Run(0.2);
    EXPECT_FALSE(Overlay::current().toastShowing());
}

TEST(DeviceTest, TheOverlaySurvivesSceneLoadsAndDrawsAboveTheGame) {
    SdkFixture fx;
    fx.engine.RegisterScene(1, "Next", [] { GameObject::Create("Level"); });
    Overlay& overlay = Overlay::current();
    fx.engine.LoadScene(1);
    fx.Run(0.1);
    // The same address after the load shows that the overlay was not rebuilt. Its scene is -1 and
    // not the loaded scene 1, so the load does not take it along.
    EXPECT_EQ(&Overlay::current(), &overlay);
    EXPECT_EQ(overlay.gameObject().scene(), -1);
}

TEST(DeviceTest, ThePingAnswersAfterItsEchoTimeOrNeverWhenOffline) {
    {
        SdkFixture fx(json{{"device", {{"pingMs", 100}}}});
        Ping ping("8.8.8.8");
        EXPECT_FALSE(ping.isDone());
        // -1 is the reading until the answer arrives. With pingMs at 100, a run of 0.1 s is just
        // enough for it.
        EXPECT_EQ(ping.time(), -1);
        fx.Run(0.1);
        EXPECT_TRUE(ping.isDone());
        EXPECT_EQ(ping.time(), 100);
    }
    SdkFixture fx(json{{"device", {{"reachable", false}}}});
    Ping ping("8.8.8.8");
    // Ten seconds is far beyond a normal echo. Offline there is no failure to wait for, so a
    // caller needs a time limit of its own.
    fx.Run(10);
    EXPECT_FALSE(ping.isDone());
    EXPECT_EQ(Device::current().internetReachability(), NetworkReachability::NotReachable);
}

TEST(DeviceTest, EachInstallHasAnIdOfItsOwnKeptForThePlayerAloneAndNeverWrittenThroughALink) {
    auto root = std::filesystem::temp_directory_path() / "tarnwick-device-installs";
    // The path is fixed, so whatever an interrupted run left behind goes first; an old id would
    // otherwise be read back.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // Each call is one launch of one install. The id is returned before the fixture is destroyed,
    // and the next call starts with a new engine.
    auto idOf = [&](const std::string& install, const json& profile) {
        SdkFixture fx(profile, (root / install / "data").string());
        return Device::current().AdvertisingId();
    };
    EXPECT_NE(idOf("a", json::object()), idOf("b", json::object())) << "two installs, one id";
    EXPECT_EQ(idOf("c", json{{"seed", 7}}), idOf("d", json{{"seed", 7}})) << "a profile that sets the seed repeats";

    const auto data = root / "e" / "data";
    // Only the parent is made here. `data` has to come from the fixture's own setup, because the
    // links are placed in it before the id is asked for and its permissions are checked below.
    std::filesystem::create_directories(data.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // anything links to it.
    std::ofstream(root / "target") << "keep\n";
    {
        SdkFixture fx(json::object(), data.string());
        // Links planted where a temporary might be written.
        std::filesystem::create_symlink(root / "target", data / "advertising-id.new");
        std::filesystem::create_symlink(root / "target", data / "advertising-id.tmp");
        EXPECT_EQ(Device::current().AdvertisingId().size(), 36u);
    }
    std::ifstream target(root / "target");
    std::string kept;
    std::getline(target, kept);
    EXPECT_EQ(kept, "keep") << "written through a planted link";
    using std::filesystem::perms;
    // The folder must be 0700 and the id file 0600. symlink_status looks at the entry itself, so a
    // link in the id's place would not pass on the permissions of its target.
    EXPECT_EQ(std::filesystem::status(data).permissions() & perms::all, perms::owner_all);
    EXPECT_EQ(std::filesystem::symlink_status(data / "advertising-id").permissions() & perms::all,
              perms::owner_read | perms::owner_write);
    std::filesystem::remove_all(root);
}

// Only web pages and the store's links reach the desktop's opener; anything else is refused and told.
TEST(DeviceTest, OnlyHttpsAndStoreLinksAreOpened) {
    SdkFixture fx;
    Device& device = Device::current();
    // Besides other schemes, the list has a bare path, a text shaped like a command-line option,
    // an https link with a space and one with no host.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",    "/etc/passwd", "javascript:alert(1)", "--version", "http://quillfen.example",
        "https://a.example/x y", "https:"};
    for (const std::string& link : refused) {
        device.OpenUrl(link);
        EXPECT_EQ(device.actions().back(), "refused-link: " + link);
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // reported.
        ASSERT_FALSE(fx.errors.empty());
        EXPECT_NE(fx.errors.back().find("\"" + link + "\""), std::string::npos) << fx.errors.back();
    }
    // Accepted links must add no error, so the number so far is compared after the loop. The
    // upper-case HTTPS shows that the scheme is matched without regard to case.
    const size_t told = fx.errors.size();
    for (const std::string link : {"https://play.google.com/store/apps/details?id=com.quillfen.tarnwick",
                                   "HTTPS://quillfen.example/privacy", "market://details?id=com.quillfen.tarnwick"}) {
        device.OpenUrl(link);
        EXPECT_EQ(device.actions().back(), "open-link: " + link);
    }
    EXPECT_EQ(fx.errors.size(), told);
}

TEST(DeviceTest, HeadlessALinkAndTheWifiSettingsAreRecordedOnly) {
    SdkFixture fx;
    Device& device = Device::current();
    // An empty link is recorded as opened with nothing after the colon, and not as refused.
    device.OpenUrl("");
    device.OpenUrl("https://quillfen.example/privacy");
    device.OpenWifiSettings();
    EXPECT_EQ(device.actions(), (std::vector<std::string>{"open-link: ", "open-link: https://quillfen.example/privacy",
                                                          "wifi-settings"}));
}

}  // namespace
