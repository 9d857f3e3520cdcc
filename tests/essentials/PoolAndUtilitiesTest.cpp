/*
 * Checks a pool of reusable objects and a set of conversion helpers. The pool test counts how
 * often the template builds an object, which tells a new one from a reused one. The conversions
 * are plain calls compared with expected values, including input that must throw.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "essentials/GeneralUtilities.h"
#include "essentials/ObjectPool.h"
#include "essentials/ProfileGroup.h"
#include "platform/engine/Engine.h"

namespace {

class Coin : public Behaviour, public IPoolable {
public:
    // Handing out a reference lets the pool store its own callback here. The test assigns none
    // itself, yet calls it to give a coin back.
    std::function<void()>& ReturnToPool() override { return returnToPool; }
    std::function<void()> returnToPool;
};

TEST(ObjectPoolTest, AnEmptyPoolMakesACopyEachTimeAndAReturnedObjectComesBackUnchanged) {
    Engine engine;
    int built = 0;
    ObjectPool<Coin> pool(Template("Coin", [&]() -> GameObject& {
        ++built;
        GameObject& go = GameObject::Create("Coin");
        go.AddComponent<Coin>();
        return go;
    }));
    Coin& a = pool.Get();
    Coin& b = pool.Get();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(built, 2);
    a.gameObject().SetActive(false);
    // The first pair of parentheses fetches the callback and the second runs it. Returning a
    // before b fixes the order in which they come out again.
    a.ReturnToPool()();
    b.ReturnToPool()();
    EXPECT_EQ(&pool.Get(), &a) << "the oldest idle object first";
    EXPECT_FALSE(a.gameObject().activeSelf()) << "handed out as it was returned";
    EXPECT_EQ(&pool.Get(), &b);
    EXPECT_EQ(built, 2);
    pool.Return(b);
    GameObject::Destroy(b.gameObject());
    // The step lets the destruction finish while b is still idle in the pool, so the next request
    // has to pass over it and build a third coin.
    engine.Step();
    pool.Get();
    EXPECT_EQ(built, 3) << "a destroyed idle object is not handed out";
}

TEST(GeneralUtilitiesTest, Conversions) {
    EXPECT_EQ(GeneralUtilities::StringToEnum<ProfileGroup>("Sfx"), ProfileGroup::Sfx);
    // Names are matched with their case, so "sfx" is not Sfx.
    EXPECT_THROW(GeneralUtilities::StringToEnum<ProfileGroup>("sfx"), std::invalid_argument);
    EXPECT_EQ(GeneralUtilities::EnumToString(ProfileGroup::Bgm), "Bgm");

    // The limits are those of a 32-bit int: 2147483647 is accepted and one more is not. A leading
    // plus sign is allowed, a leading space is not.
    for (const char* yes : {"0", "-2147483648", "2147483647", "+7"})
        EXPECT_TRUE(GeneralUtilities::IsInteger(yes)) << yes;
    for (const char* no : {"", "2147483648", "1.5", "12a", " 3"}) EXPECT_FALSE(GeneralUtilities::IsInteger(no)) << no;

    EXPECT_EQ(GeneralUtilities::MaxValue<int>({3, 9, -1}), 9);
    EXPECT_EQ(GeneralUtilities::MinValue<float>({3, 9, -1}), -1);
    EXPECT_THROW(GeneralUtilities::MaxValue<int>({}), std::invalid_argument);
    // The text is reversed by characters, not bytes, so the three bytes of each Chinese character
    // keep their order.
    EXPECT_EQ(GeneralUtilities::ReverseString("关卡 12"), "21 卡关");
    EXPECT_EQ(GeneralUtilities::ListToString<int>({1, 2, 3}), "1, 2, 3");

    EXPECT_EQ(GeneralUtilities::Vector3ToString({1.5f, -2, 0.25f}, ';'), "1.5;-2;0.25");
    EXPECT_EQ(GeneralUtilities::StringToVector3("1.5;-2;0.25", ';'), glm::vec3(1.5f, -2, 0.25f));
    EXPECT_THROW(GeneralUtilities::StringToVector3("1;2", ';'), std::invalid_argument);

    using namespace std::chrono;
    // Formatting drops whole days, so 26 hours read as 02. Parsing below keeps all 26, so the two
    // are not inverse beyond a day.
    EXPECT_EQ(GeneralUtilities::FormatTime(hours(26) + minutes(5) + seconds(9), ':'), "02:05:09");
    std::tm noon{};
    noon.tm_hour = 12;
    noon.tm_min = 3;
    noon.tm_sec = 7;
    EXPECT_EQ(GeneralUtilities::FormatTime(noon, '-'), "12-03-07");
    EXPECT_EQ(GeneralUtilities::TimeFormatStringToTimeSpan("26:05:09", ':'), hours(26) + minutes(5) + seconds(9));
    EXPECT_THROW(GeneralUtilities::TimeFormatStringToTimeSpan("1:x:3", ':'), std::invalid_argument);
}

}  // namespace
