/*
 * Keeps the one online configuration of the process and vets the addresses in it. currentConfig()
 * hands out a copy, made under a lock, of either the build settings or the record a test has set,
 * so a caller can carry it to another thread. The stored addresses are raw text:
 * acceptedServiceBase() and acceptedWebHost() check them at the time of use, and an empty result
 * means refused.
 */
#include "online/OnlineSettings.h"

#include <mutex>

#include "online/OnlineConfig.h"

namespace qsOnline
{
namespace
{
struct ConfigHolder
{
    std::mutex lock;
    bool replaced = false;
    OnlineConfig record;
};

ConfigHolder& holder()
{
    static ConfigHolder h;
    return h;
}

bool isHostName (const juce::String& host)
{
    return host.isNotEmpty() && host.length() <= 253
        && host.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-")
        && ! host.startsWithChar ('.') && ! host.startsWithChar ('-');
}

bool isPort (const juce::String& port)
{
    // The limit of five digits keeps getIntValue() from overflowing before the range test: "65535"
    // passes, "65536" and "0" do not.
    return port.isNotEmpty() && port.length() <= 5 && port.containsOnly ("0123456789")
        && port.getIntValue() > 0 && port.getIntValue() <= 65535;
}

// "host" or "host:port".
bool isHostAndPort (const juce::String& text)
{
    const int colon = text.indexOfChar (':');

    if (colon < 0)
        return isHostName (text);

    // The split is at the first colon, so "host:" fails on its empty port and "a:1:2" on the colon
    // left in "1:2".
    return isHostName (text.substring (0, colon)) && isPort (text.substring (colon + 1));
}
}

OnlineConfig builtInConfig()
{
    OnlineConfig c;
    c.serviceBase = buildSettings::serviceBase;
    c.webHost = buildSettings::updateHost;
    c.updatePublicKey = buildSettings::updatePublicKey;
    // Going through text turns a blank or non-numeric setting into 0, which leaves the default
    // intervals in force.
    c.pingIntervalSeconds = juce::String (buildSettings::pingIntervalSeconds).trim().getIntValue();
    return c;
}

OnlineConfig currentConfig()
{
    auto& h = holder();
    std::lock_guard<std::mutex> guard (h.lock);
    return h.replaced ? h.record : builtInConfig();
}

void setConfigForTests (const OnlineConfig& config)
{
    auto& h = holder();
    std::lock_guard<std::mutex> guard (h.lock);
    h.record = config;
    h.replaced = true;
}

void resetConfigForTests()
{
    auto& h = holder();
    std::lock_guard<std::mutex> guard (h.lock);
    // Clearing the record also drops its reference to the test's transport.
    h.record = {};
    h.replaced = false;
}

juce::String acceptedServiceBase (const juce::String& text)
{
    auto base = text.trim();

    // Callers append paths such as "/v1/ping", so a slash left here would be doubled.
    while (base.endsWithChar ('/'))
        base = base.dropLastCharacters (1);

    if (! base.startsWith ("https://"))
        return {};

    // With "host:8443/app" after the 8-character scheme, slash is 9, authority "host:8443" and
    // path "/app".
    const auto rest = base.substring (8);
    const int slash = rest.indexOfChar ('/');
    const auto authority = slash < 0 ? rest : rest.substring (0, slash);
    const auto path = slash < 0 ? juce::String() : rest.substring (slash);

    if (! isHostAndPort (authority))
        return {};

    if (path.isNotEmpty() && ! path.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._~/-"))
        return {};

    return base;
}

juce::String acceptedWebHost (const juce::String& text)
{
    const auto host = text.trim();
    return isHostAndPort (host) ? host : juce::String();
}

std::shared_ptr<HttpTransport> transportFor (const OnlineConfig& config)
{
    if (config.transport != nullptr)
        return config.transport;

    return std::shared_ptr<HttpTransport> (makeCurlTransport (config));
}
}
