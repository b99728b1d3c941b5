#pragma once

#include <string>
#include <string_view>
#include <vector>

// The proxy the desktop's own settings name (GNOME's or KDE's, a PAC script), read through
// libproxy, for a machine where the environment names none.

// The proxy for `url` as libcurl takes it ("http://host:port", "socks5://host:port"), or
// the empty text for a direct connection.
std::string DesktopProxyFor(const std::string& url);

// The first of libproxy's answers that libcurl can use: "direct://" and an empty list give
// the empty text, "socks://" is SOCKS 5; answers of other kinds are passed over.
std::string ProxyFromAnswers(const std::vector<std::string>& answers);
