#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reads one environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The proxy the system's settings name for a plain HTTP request to `host` (which may carry
// ":port"), or the empty text for a direct connection. The variables are those libcurl
// reads: "http_proxy" (lower case only), then "all_proxy" or "ALL_PROXY"; "no_proxy" or
// "NO_PROXY" lists hosts and domains that go direct, or is "*" for all.
std::string SystemProxyFor(std::string_view host, const EnvironmentReader& environment);

// Whether the environment names any proxy setting (a proxy or the hosts that go direct):
// then it decides, with libcurl's rules, and the desktop's settings are not asked.
bool EnvironmentSetsProxy(const EnvironmentReader& environment);

// The proxy for a plain HTTP request to `host`: by the process environment when it sets
// any proxy variable, otherwise by the desktop's settings (DesktopProxyFor).
std::string SystemProxyFor(std::string_view host);

// For an https address: nothing when the environment sets a proxy variable (libcurl then
// reads https_proxy itself); otherwise the desktop's proxy for the address, or the empty
// text for a direct connection.
std::optional<std::string> SecureProxyFor(const std::string& url);
