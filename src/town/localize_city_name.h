// The player's city name as the ranking and the record show it: wrapped in the font tag of the
// current language (English keeps the name as it is), with the name itself kept from ever
// opening a text tag of its own.
#pragma once

#include <string>

// The name for the current language of the localisation.
std::string LocalizeCityName(const std::string& cityName);
std::string LocalizeCityName(const std::string& cityName, const std::string& language);
// The font the name is wrapped in for `language`; empty for English.
const char* CityNameFont(const std::string& language);
// Makes the five city-name fonts known to the text renderer (mapped onto the game's fonts
// with the right glyphs), so the tags draw with them; calling it again changes nothing.
void RegisterCityNameFonts();
