#include "services/main_analytics_service.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/sdk/device_locale.h"

namespace Backend {

namespace {

// Making a formatter loads the locale's calendar data, far dearer than formatting with it: one is
// kept for the language it was made for. Analytics run on the game thread only. Never destroyed, as an
// engine kept in a static may still report while it is taken down at exit.
const icu::DateFormat* shortDateFormat(const std::string& language) {
    struct Kept {
        std::string language;
        std::unique_ptr<icu::DateFormat> format;
    };
    static Kept* const kept = new Kept;
    if (!kept->format || kept->language != language) {
        kept->format.reset(
            icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icu::Locale(language.c_str())));
        kept->language = language;
    }
    return kept->format.get();
}

} // namespace

std::string MainAnalyticsService::ShortLocalDate() {
    const icu::DateFormat* format = shortDateFormat(Platform::DeviceLocale::current().languageIdentifier());
    if (format == nullptr) {
        return {};
    }
    icu::UnicodeString text;
    format->format(icu::Calendar::getNow(), text);
    std::string date;
    text.toUTF8String(date);
    return date;
}

void MainAnalyticsService::ReportEvent(const std::string& name) {
    ReportEvent(name, {{"version", std::string(ApplicationVersion)}, {"date", ShortLocalDate()}});
}

void MainAnalyticsService::ReportEvent(const std::string& name,
                                       const std::vector<AnalyticsParameter>& parameters) {
    for (IAnalyticsService* service : m_services) {
        service->ReportEvent(name, parameters);
    }
}

void MainAnalyticsService::ReportEvent(const std::string& name, const std::string& parameterName,
                                       float value) {
    for (IAnalyticsService* service : m_services) {
        service->ReportEvent(name, parameterName, value);
    }
}

void MainAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    for (IAnalyticsService* service : m_services) {
        service->SetUserProperty(name, value);
    }
}

} // namespace Backend
