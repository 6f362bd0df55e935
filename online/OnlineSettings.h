#pragma once

#include <juce_core/juce_core.h>

#include <memory>

#include "online/platform/HttpTransport.h"

namespace qsOnline
{
/** Where the online services may send traffic. The product's record comes from the build settings only. */
struct OnlineConfig
{
    juce::String serviceBase;       // "https://host[:port][/path]" of the "/v1/" endpoints
    juce::String webHost;           // "host" or "host:port" serving "/update.json" and the installer
    juce::String updatePublicKey;   // "10001," followed by the 512 hex digits of the modulus
    juce::String caBundle;          // PEM file of trusted roots; empty: the system's bundle
    int pingIntervalSeconds = 0;    // above 0 replaces the ping's first interval and its period
    std::shared_ptr<HttpTransport> transport;  // null: libcurl, made from this record per request
};

/** The record of the build settings. */
OnlineConfig builtInConfig();

/** A copy of the record in force: the built-in one unless a test replaced it. Any thread. */
OnlineConfig currentConfig();

/** Replaces the whole record for the rest of the process (tests point the client at their own server or
    transport); resetConfigForTests() goes back to the built-in one. Message thread. */
void setConfigForTests (const OnlineConfig& config);
void resetConfigForTests();

/** The base in its accepted form: trimmed, trailing "/" removed, "https://" followed by a host name, an optional
    port and an optional path; anything else gives an empty text. */
juce::String acceptedServiceBase (const juce::String& text);

/** "host" or "host:port" of letters, digits, "." and "-"; anything else (a scheme, a path) gives an empty text. */
juce::String acceptedWebHost (const juce::String& text);

/** The transport of the record: its own one, else libcurl made from it. */
std::shared_ptr<HttpTransport> transportFor (const OnlineConfig& config);
}
