#pragma once

#include <string>

// The game's text lookup: every text a game screen shows comes from here, by key, in the language of
// the stored "Language" preference or of the device (English when neither has a table). The tables
// are read from "Localization/<code>" at the first lookup and kept for the engine's lifetime.
class LocalizationManager {
public:
    // The message of the key in the chosen language. Keys match whatever their case and spaces
    // ("Level", "LEVEL" and "le vel" find the same text). A missing key answers "?", a missing table
    // ".", and line breaks are removed from the answer.
    static std::string GetMessage(const std::string& code);
    // The code of the language the game shows ("tr", "pt_BR"), whose rules a change of case follows;
    // empty when there is no engine to read the tables from.
    static std::string CurrentLanguage();
    // Whether the language shown is written right to left (Arabic among the game's), so that what
    // progresses, a filling bar, starts at the right.
    static bool ReadsRightToLeft();

    // Forgets the tables and the chosen language, so the next lookup reads them again. A replaced
    // engine does this by itself; tests that change the preferences or the locale within one engine
    // call it.
    static void ResetState();
};
