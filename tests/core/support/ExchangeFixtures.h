#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The statements written for the import readers' tests, in tests/core/exchange/fixtures.
inline std::string ExchangeFixturePath(const std::string& name) {
    return std::string(VELMORA_EXCHANGE_FIXTURES) + "/" + name;
}

// A fixture's bytes, as a reader would be handed them.
inline std::string ExchangeFixture(const std::string& name) {
    std::ifstream in(ExchangeFixturePath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
