#include "services/main_analytics_service.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/sdk/device_locale.h"

namespace Backend {

std::string MainAnalyticsService::ShortLocalDate() {
    const std::string name = Platform::DeviceLocale::current().languageIdentifier();
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icu::Locale(name.c_str())));
    if (!format) {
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
