/*
 * Picks the proxy for outgoing web requests, either from the process environment or from the
 * desktop's settings. The environment decides whenever any proxy variable is set to non-empty
 * text; only then is the no_proxy list checked against the host, followed by http_proxy and then
 * all_proxy. Variables that are set but empty count as unset everywhere. The overloads without a
 * reader use getenv; SecureProxyFor returns nothing when libcurl should read the https variables
 * itself.
 */
#include "core/quotes/SystemProxy.h"

#include <cstdlib>

#include "core/model/PlainText.h"
#include "core/quotes/DesktopProxy.h"

namespace {

// The name part of "name:port", "[v6]:port" or a bare name.
std::string_view HostName(std::string_view host) {
    // For a bracketed IPv6 host, "[::1]:8080" gives "::1", and an unclosed "[::1" gives "::1" too;
    // otherwise everything before the first colon is kept, so "example.com:80" gives
    // "example.com".
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        return close == std::string_view::npos ? host.substr(1) : host.substr(1, close - 1);
    }
    return host.substr(0, host.find(':'));
}

// Returns the first of the two variables that holds text; a null `second` means only `first` is
// read.
const char* FirstSet(const EnvironmentReader& environment, const char* first, const char* second) {
    const char* value = environment(first);
    if (value != nullptr && *value != '\0') {
        return value;
    }
    value = second == nullptr ? nullptr : environment(second);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Entries are split at commas and at spaces, so ", " leaves empty entries, which are skipped; both
// sides are compared in lower case.
bool Bypassed(std::string_view name, std::string_view list) {
    const std::string host = LowerCase(name);
    std::size_t start = 0;
    // Using "<=" lets the last entry, which has no separator after it, be read; start then moves
    // past the end, which stops the loop.
    while (start <= list.size()) {
        std::size_t end = list.find_first_of(", ", start);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        std::string entry = LowerCase(list.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) {
            continue;
        }
        if (entry == "*") {
            return true;
        }
        if (entry.front() == '.') {
            entry.erase(0, 1);
        }
        // The entry must match the whole host or a whole trailing label: with entry "example.com",
        // "quotes.example.com" goes direct but "badexample.com" does not.
        if (host == entry || (host.size() > entry.size() && host.ends_with(entry) &&
                              host[host.size() - entry.size() - 1] == '.')) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string SystemProxyFor(std::string_view host, const EnvironmentReader& environment) {
    const char* noProxy = FirstSet(environment, "no_proxy", "NO_PROXY");
    if (noProxy != nullptr && Bypassed(HostName(host), noProxy)) {
        return {};
    }
    // Upper-case HTTP_PROXY is not taken: a web server's CGI environment sets it from a
    // request header.
    const char* proxy = FirstSet(environment, "http_proxy", nullptr);
    if (proxy == nullptr) {
        proxy = FirstSet(environment, "all_proxy", "ALL_PROXY");
    }
    return proxy == nullptr ? std::string() : std::string(proxy);
}

// https_proxy counts here although SystemProxyFor never reads it, because SecureProxyFor leaves it
// to libcurl; an environment with only upper-case HTTP_PROXY falls through to the desktop.
bool EnvironmentSetsProxy(const EnvironmentReader& environment) {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"}) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

std::string SystemProxyFor(std::string_view host) {
    const EnvironmentReader environment = [](const char* name) { return std::getenv(name); };
    if (EnvironmentSetsProxy(environment)) {
        return SystemProxyFor(host, environment);
    }
    return DesktopProxyFor("http://" + std::string(host) + "/");
}

std::optional<std::string> SecureProxyFor(const std::string& url) {
    if (EnvironmentSetsProxy([](const char* name) { return std::getenv(name); })) {
        return std::nullopt;
    }
    return DesktopProxyFor(url);
}
