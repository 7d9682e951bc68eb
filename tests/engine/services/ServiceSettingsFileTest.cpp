#include "engine/services/ServiceSettingsFile.h"

#include "engine/services/ServiceKeyShapes.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

using engine::ReadServiceSettings;
using engine::ServiceSettings;

void ExpectShapedKeys(const ServiceSettings& settings) {
    const engine::ServiceKeys& keys = settings.keys;
    EXPECT_TRUE(engine::IsAdSdkKeyShape(keys.adSdkKey));
    for (const std::string* unit : {&keys.adAndroidInterstitialUnitId, &keys.adAndroidRewardedUnitId,
                                    &keys.adIosInterstitialUnitId, &keys.adIosRewardedUnitId})
        EXPECT_TRUE(engine::IsAdUnitIdShape(*unit)) << *unit;
    EXPECT_TRUE(engine::IsAttributionKeyShape(keys.attributionApiKey));
}

TEST(ServiceSettingsFile, FirstRunWritesTheDefaultsForItsOwnerOnlyAndReadsThemBack) {
    testsupport::TempDir dir;
    const auto path = dir / "services.json";
    const ServiceSettings made = engine::LoadServiceSettings(path, true);
    ExpectShapedKeys(made);
    ASSERT_TRUE(std::filesystem::exists(path));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file holds the keys";

    testsupport::CapturedLog log;
    const ServiceSettings read = engine::LoadServiceSettings(path, true);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(read.keys.Secrets(), made.keys.Secrets());
    EXPECT_EQ(read.online, made.online);
    EXPECT_FLOAT_EQ(read.adNetwork.loadFailShare, made.adNetwork.loadFailShare);
    EXPECT_NE(engine::DefaultServiceSettings().keys.adSdkKey, made.keys.adSdkKey) << "made per installation";

    engine::LoadServiceSettings(dir / "other.json", false);
    EXPECT_FALSE(std::filesystem::exists(dir / "other.json")) << "made only when asked";
}

TEST(ServiceSettingsFile, ValuesAreTakenAsWritten) {
    const std::string key(86, 'Q');
    const ServiceSettings settings = ReadServiceSettings(R"({
        "Advertising": {"SdkKey": ")" + key + R"(", "Platform": "iOS", "IosRewardedUnitId": "0123456789abcdef",
                        "LoadSeconds": 0, "LoadFailShare": 1, "RewardedSeconds": 30, "RepeatRewardCallback": true},
        "RemoteConfig": {"Connection": "offline", "FetchSeconds": 7.5},
        "Attribution": {"ApiKey": "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}})",
                                                         "services.json");
    EXPECT_EQ(settings.keys.adSdkKey, key);
    EXPECT_EQ(settings.keys.adPlatform, engine::AdPlatform::Ios);
    EXPECT_EQ(settings.keys.adIosRewardedUnitId, "0123456789abcdef");
    EXPECT_EQ(settings.keys.attributionApiKey, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_FLOAT_EQ(settings.adNetwork.loadSeconds, 0.0f);
    EXPECT_FLOAT_EQ(settings.adNetwork.loadFailShare, 1.0f);
    EXPECT_FLOAT_EQ(settings.adNetwork.rewardedSeconds, 30.0f);
    EXPECT_TRUE(settings.adNetwork.repeatRewardCallback);
    EXPECT_FALSE(settings.online);
    EXPECT_FLOAT_EQ(settings.remoteConfigFetchSeconds, 7.5f);
    ExpectShapedKeys(settings);
}

TEST(ServiceSettingsFile, EachBadValueWarnsWithItsPlaceAndKeepsItsDefault) {
    const std::string secret = "S3CRET-BUT-WRONG-LENGTH";
    struct Case {
        std::string text;
        std::string place;
    };
    const Case cases[] = {
        {R"({"Advertising": {"LoadFailShare": 1.5}})", "Advertising.LoadFailShare"},
        {R"({"Advertising": {"LoadSeconds": -1}})", "Advertising.LoadSeconds"},
        {R"({"Advertising": {"RewardedSeconds": "long"}})", "Advertising.RewardedSeconds"},
        {R"({"Advertising": {"RepeatRewardCallback": 1}})", "Advertising.RepeatRewardCallback"},
        {R"({"Advertising": {"Platform": "Windows"}})", "Advertising.Platform"},
        {R"({"Advertising": {"SdkKey": ")" + secret + R"("}})", "Advertising.SdkKey"},
        {R"({"Advertising": {"AndroidRewardedUnitId": "0123456789ABCDEF"}})", "Advertising.AndroidRewardedUnitId"},
        {R"({"Attribution": {"ApiKey": 42}})", "Attribution.ApiKey"},
        {R"({"RemoteConfig": {"Connection": "sometimes"}})", "RemoteConfig.Connection"},
        {R"({"RemoteConfig": []})", "RemoteConfig"},
        {R"({"Adverts": {}})", "Adverts"},
        {R"({"Advertising": {"LoadFailRate": 0.5}})", "Advertising.LoadFailRate"},
        {R"([1, 2])", "the top"},
        {R"({"Advertising": )", "the top"},
    };
    const ServiceSettings defaults = engine::DefaultServiceSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::CapturedLog log;
        const ServiceSettings settings = ReadServiceSettings(c.text, "services.json");
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].type, engine::LogType::Warning);
        EXPECT_NE(log.messages[0].text.find("services.json: " + c.place + ":"), std::string::npos)
            << log.messages[0].text;
        EXPECT_EQ(log.messages[0].text.find(secret), std::string::npos) << "a rejected key is never quoted";
        EXPECT_FLOAT_EQ(settings.adNetwork.loadFailShare, defaults.adNetwork.loadFailShare);
        EXPECT_FLOAT_EQ(settings.adNetwork.loadSeconds, defaults.adNetwork.loadSeconds);
        EXPECT_FLOAT_EQ(settings.adNetwork.rewardedSeconds, defaults.adNetwork.rewardedSeconds);
        EXPECT_EQ(settings.adNetwork.repeatRewardCallback, defaults.adNetwork.repeatRewardCallback);
        EXPECT_EQ(settings.keys.adPlatform, engine::AdPlatform::Android);
        EXPECT_TRUE(settings.online);
        ExpectShapedKeys(settings);
    }
}

} // namespace
