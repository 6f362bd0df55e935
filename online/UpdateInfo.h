#pragma once

#include <juce_core/juce_core.h>

namespace qsUpdate
{
/** The manifest entry that holds the installer; the only one the maker publishes and the one the signed text names. */
inline constexpr const char* manifestPlatformKey = "windows";

/** What an update manifest said. A plain value, copied freely between threads. */
struct Info
{
    bool ok = false;            // a JSON object with a non-empty version
    juce::String version;       // at most 20 characters
    juce::String notes;         // at most 300 characters
    juce::String url;           // installer address, at most 500 characters
    juce::String sha256;        // installer checksum, lower case, at most 64 characters
    bool signatureOk = false;   // the maker's key signed version, url and sha256
    juce::String min;           // minimum version, at most 20 characters

    /** Signed, an https installer with a full checksum, and newer than the running version. */
    bool isUsable() const;
};

/** A version text as its numbers: leading "v"/"V" dropped, only digits and "." kept, split at every ".". */
juce::Array<int> parseVersion (const juce::String& text);

/** -1 when a is older than b, 0 when equal, 1 when newer. */
int compareVersions (const juce::String& a, const juce::String& b);

/** The record of a parsed manifest; the signature is verified here. */
Info parseManifest (const juce::var& manifest);

/** True when sig (hexadecimal) is the maker's RSA signature of the version, url and sha256. Without a configured key
    nothing verifies. */
bool verifyManifestSignature (const juce::String& version, const juce::String& url, const juce::String& sha256,
                              const juce::String& sig);

/** The RSASSA-PKCS1-v1_5 check with SHA-256: value is the signature raised to the public exponent modulo n. */
bool checkPkcs1Sha256 (const juce::BigInteger& value, const juce::String& message, const juce::BigInteger& modulus);

/** The text the maker signs. */
juce::String signedManifestText (const juce::String& version, const juce::String& url, const juce::String& sha256);

/** data folder / "update-check.json". */
juce::File updateCacheFile();

/** The cache object, or a void value when the file is missing, too big, unreadable or not an object. */
juce::var readUpdateCache();

/** Writes the whole object through a temporary file beside the cache; failures are silent. */
void writeUpdateCache (const juce::var& cache);

/** One read-change-write of the cache under the process-wide lock; the change gets the object found (or a new one). */
void changeUpdateCache (const std::function<void (juce::DynamicObject&)>& change);

/** The cached manifest, verified anew. */
Info cachedManifest();

/** Remembers the version an automatic check announced. */
void markUpdateTold (const juce::String& version);

/** Keeps the automatic update card away for this many hours. */
void snoozeUpdates (double hours);
}
