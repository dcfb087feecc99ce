/*
 * Tests how POSIX locale names are split, how the device locale is taken from the environment, and
 * how an installed locale overrides it. The environment belongs to the whole process, so a guard
 * object sets the three variables and puts them back when its scope ends. The device locale is
 * asked for again after each change and has to follow it, which means a cached first answer would
 * fail here.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdk/device_locale.h"
#include "platform/sdk/fixed_locale.h"
#include "platform/sdk/locale_name.h"

namespace {

// An empty region means that the name gives none.
struct NameCase {
    const char* posixName;
    const char* language;
    const char* identifier;
    const char* region;
};

// The encoding after the dot and the modifier after the @ are dropped, a hyphen separates as well
// as an underscore, and letter case is put right: EN_us.utf8 becomes en_US. C, POSIX and an empty
// name carry no language and give en without a region.
TEST(LocaleName, SplitsPosixNamesIntoLanguageIdentifierAndRegion) {
    const NameCase cases[] = {
        {"pt_BR.UTF-8", "pt", "pt_BR", "BR"},
        {"pt_PT", "pt", "pt_PT", "PT"},
        {"de", "de", "de", ""},
        {"sr_RS@latin", "sr", "sr_RS", "RS"},
        {"EN_us.utf8", "en", "en_US", "US"},
        {"zh-CN", "zh", "zh_CN", "CN"},
        {"C", "en", "en", ""},
        {"POSIX", "en", "en", ""},
        {"C.UTF-8", "en", "en", ""},
        {"", "en", "en", ""},
    };
    for (const NameCase& c : cases) {
        const Platform::LocaleName name = Platform::LocaleName::parse(c.posixName);
        EXPECT_EQ(name.language, c.language) << c.posixName;
        EXPECT_EQ(name.identifier, c.identifier) << c.posixName;
        EXPECT_EQ(name.region, c.region) << c.posixName;
    }
}

// Sets or clears the three variables for one test and puts the old values back after.
class LocaleEnvironment {
public:
    // Null clears a variable, while an empty string sets it to empty. All the old values are saved
    // before the first change, and as copies, because setenv may invalidate the text that getenv
    // returned.
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(names_[i]);
            saved_[i] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        set(0, all);
        set(1, messages);
        set(2, lang);
    }
    ~LocaleEnvironment() {
        // A variable that was unset before is removed again rather than left empty.
        for (int i = 0; i < 3; ++i) {
            set(i, saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }

private:
    void set(int i, const char* value) {
        if (value != nullptr) {
            ::setenv(names_[i], value, 1);
        } else {
            ::unsetenv(names_[i]);
        }
    }

    // The order matches the indices the constructor uses, and also the order in which the
    // variables take precedence.
    const char* names_[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

TEST(DeviceLocale, StandInReadsTheEnvironmentInPosixOrder) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* identifier;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "fr_FR", "de_DE", "ja_JP"}, // LC_ALL wins
        {"", "fr_FR.UTF-8", "de_DE", "fr_FR"},      // an empty variable counts as unset
        {nullptr, nullptr, "ar_EG.UTF-8", "ar_EG"}, {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each case starts from the original environment.
        LocaleEnvironment environment(c.all, c.messages, c.lang);
        EXPECT_EQ(Platform::DeviceLocale::current().languageIdentifier(), c.identifier)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    LocaleEnvironment brazil(nullptr, nullptr, "pt_BR.UTF-8");
    EXPECT_EQ(Platform::DeviceLocale::current().languageCode(), "pt");
    EXPECT_EQ(Platform::DeviceLocale::current().region(), "BR");
}

// An installed locale hides the environment, and the end of each scope brings back what was
// current before it. After the Thai one ends the Korean one is current again, not the German of
// the environment, which returns only when both are gone.
TEST(DeviceLocale, InstalledLocalesNestAndGiveWayBackToTheStandIn) {
    LocaleEnvironment environment(nullptr, nullptr, "de_DE.UTF-8");
    {
        Platform::ScopedDeviceLocale korean("ko_KR");
        EXPECT_EQ(Platform::DeviceLocale::current().languageCode(), "ko");
        {
            Platform::ScopedDeviceLocale thai("th_TH.UTF-8");
            EXPECT_EQ(Platform::DeviceLocale::current().languageIdentifier(), "th_TH");
        }
        EXPECT_EQ(Platform::DeviceLocale::current().region(), "KR");
    }
    EXPECT_EQ(Platform::DeviceLocale::current().languageIdentifier(), "de_DE");
}

} // namespace
