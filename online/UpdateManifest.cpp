/*
 * Turns an update manifest into an Info, verifies its RSA signature and keeps a small JSON cache
 * between checks. parseManifest cuts and normalises the fields first, then has
 * verifyManifestSignature rebuild the signed text from those same values; checkPkcs1Sha256
 * compares the outcome with the complete block the standard prescribes. The cache holds the raw
 * manifest, so cachedManifest takes it through the same parsing and verification as a fresh
 * answer.
 */
#include "online/UpdateInfo.h"

#include <juce_cryptography/juce_cryptography.h>

#include <mutex>

#include "online/OnlineSettings.h"
#include "online/ServiceClient.h"
#include "platform/FileOps.h"
#include "settings/DataFolder.h"

namespace qsUpdate
{
namespace
{
constexpr juce::int64 maxCacheBytes = 20000;
constexpr int maxSignatureDigits = 1200;

// Every read-change-write of the cache file goes through this lock, so the check thread and the message thread
// cannot drop each other's entries.
std::mutex& cacheLock()
{
    static std::mutex lock;
    return lock;
}

juce::String textOf (const juce::var& object, const char* name)
{
    const auto value = object.getProperty (name, {});
    return value.isVoid() ? juce::String() : value.toString();
}
}

bool Info::isUsable() const
{
    // ok alone is not enough, as it only says that there is a version. Asking for exactly 1 leaves
    // out the running version and older ones, even when their manifest is signed.
    return ok && signatureOk && url.startsWith ("https://") && sha256.length() == 64 && version.isNotEmpty()
           && compareVersions (version, appVersion()) == 1;
}

juce::Array<int> parseVersion (const juce::String& text)
{
    auto rest = text;

    while (rest.startsWithChar ('v') || rest.startsWithChar ('V'))
        rest = rest.substring (1);

    rest = rest.retainCharacters ("0123456789.");

    juce::Array<int> pieces;

    if (rest.isEmpty())
        return pieces;

    juce::StringArray parts;
    parts.addTokens (rest, ".", {});

    // An empty piece keeps its place as 0, so "v1..2" gives 1, 0, 2.
    for (const auto& part : parts)
        pieces.add (part.isEmpty() ? 0 : part.getIntValue());

    return pieces;
}

int compareVersions (const juce::String& a, const juce::String& b)
{
    const auto pa = parseVersion (a), pb = parseVersion (b);

    for (int i = 0; i < juce::jmax (pa.size(), pb.size()); ++i)
    {
        // Missing pieces count as 0, so 1.2 equals 1.2.0. Pieces compare as numbers, so 1.10 is
        // newer than 1.9.
        const auto x = i < pa.size() ? pa[i] : 0;
        const auto y = i < pb.size() ? pb[i] : 0;

        if (x != y)
            return x < y ? -1 : 1;
    }

    return 0;
}

Info parseManifest (const juce::var& manifest)
{
    Info info;

    if (! manifest.isObject())
        return info;

    info.version = textOf (manifest, "version").substring (0, 20);
    // Notes come from the network and are shown on the card and in a tooltip.
    info.notes = cleanMessageText (repairDoubleEncodedUtf8 (textOf (manifest, "notes").substring (0, 1200)), true)
                     .substring (0, 300);
    info.min = textOf (manifest, "min").substring (0, 20);

    const auto platform = manifest.getProperty (manifestPlatformKey, {});

    if (platform.isObject())
    {
        info.url = textOf (platform, "url").substring (0, 500);
        // Lower case matters because the checksum is later compared as text with the digits from
        // sha256OfFile.
        info.sha256 = textOf (platform, "sha256").trim().toLowerCase().substring (0, 64);

        // Verifies the values as cut above, the ones used later; a url signed at more than 500
        // characters therefore does not verify.
        if (info.url.isNotEmpty())
            info.signatureOk = verifyManifestSignature (info.version, info.url, info.sha256,
                                                        textOf (platform, "sig").trim());
    }

    info.ok = info.version.isNotEmpty();
    return info;
}

juce::String signedManifestText (const juce::String& version, const juce::String& url, const juce::String& sha256)
{
    // Must match the signing side byte for byte: field order, separators and the lower-case
    // checksum all enter the hash.
    return "GLIMMERKNOLL-UPDATE|" + version + "|" + manifestPlatformKey + "|" + url + "|" + sha256.toLowerCase();
}

bool verifyManifestSignature (const juce::String& version, const juce::String& url, const juce::String& sha256,
                              const juce::String& sig)
{
    if (sig.isEmpty() || sig.length() > maxSignatureDigits || ! sig.containsOnly ("0123456789abcdefABCDEF"))
        return false;

    const auto keyText = qsOnline::currentConfig().updatePublicKey.trim();

    if (! keyText.containsChar (','))
        return false;

    // The key text is two hexadecimal numbers, the public exponent before the comma and the
    // modulus after it.
    juce::BigInteger modulus;
    modulus.parseString (keyText.fromFirstOccurrenceOf (",", false, false), 16);

    if (modulus.isZero())
        return false;

    juce::BigInteger s;
    s.parseString (sig, 16);

    // A signature has to be below the modulus. RSAKey would split a larger value into several
    // blocks instead of doing one exponentiation.
    if (s.isZero() || s.compareAbsolute (modulus) >= 0)
        return false;

    juce::RSAKey key (keyText);
    key.applyToValue (s);
    return checkPkcs1Sha256 (s, signedManifestText (version, url, sha256), modulus);
}

bool checkPkcs1Sha256 (const juce::BigInteger& value, const juce::String& message, const juce::BigInteger& modulus)
{
    // DigestInfo header of SHA-256 (RFC 8017, 9.2 note 1).
    static const juce::uint8 header[] = { 0x30, 0x31, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01,
                                          0x65, 0x03, 0x04, 0x02, 0x01, 0x05, 0x00, 0x04, 0x20 };

    // getHighestBit counts from 0: a 2048-bit modulus gives 2047, and (2047 + 8) / 8 is 256 bytes.
    const int k = (modulus.getHighestBit() + 8) / 8;

    // Header and digest take 19 + 32 = 51 bytes, and three more frame the padding. Passing needs k
    // of at least 62, which leaves the 8 padding bytes the standard demands.
    if (k - 51 <= 10)
        return false;

    const auto utf8 = message.toUTF8();
    // sizeInBytes counts the terminating zero, which is not part of the signed text.
    const juce::SHA256 hash (utf8.getAddress(), utf8.sizeInBytes() - 1);
    const auto digest = hash.getRawData();

    // Builds the whole expected block instead of parsing the received one, so every byte takes
    // part in the comparison. With k = 256, 0xff fills bytes 2 to 203, 204 is zero, the header
    // starts at 205 and the digest at 224.
    juce::MemoryBlock em ((size_t) k, true);
    auto* bytes = static_cast<juce::uint8*> (em.getData());
    bytes[0] = 0x00;
    bytes[1] = 0x01;

    for (int i = 2; i < k - 52; ++i)
        bytes[i] = 0xff;

    bytes[k - 52] = 0x00;
    std::memcpy (bytes + k - 51, header, sizeof (header));
    std::memcpy (bytes + k - 32, digest.getData(), 32);

    // BigInteger::loadFromMemoryBlock reads little-endian.
    juce::MemoryBlock reversed ((size_t) k, true);

    for (int i = 0; i < k; ++i)
        static_cast<juce::uint8*> (reversed.getData())[i] = bytes[k - 1 - i];

    juce::BigInteger expected;
    expected.loadFromMemoryBlock (reversed);
    return value.compareAbsolute (expected) == 0 && ! value.isNegative();
}

juce::File updateCacheFile()
{
    return dataFolder().getChildFile ("update-check.json");
}

juce::var readUpdateCache()
{
    const auto file = updateCacheFile();

    if (! file.existsAsFile())
        return {};

    if (file.getSize() > maxCacheBytes)
        return {};

    const auto parsed = juce::JSON::parse (file.loadFileAsString());
    return parsed.isObject() ? parsed : juce::var();
}

void writeUpdateCache (const juce::var& cache)
{
    const auto file = updateCacheFile();
    file.getParentDirectory().createDirectory();
    const auto text = toSingleLineJson (cache).toStdString();
    qsPlatform::replaceFileContent (file, text.data(), text.size());
}

void changeUpdateCache (const std::function<void (juce::DynamicObject&)>& change)
{
    const std::lock_guard<std::mutex> hold (cacheLock());
    auto cache = readUpdateCache();

    if (! cache.isObject())
        cache = juce::var (new juce::DynamicObject());

    // The lock is held here and is not recursive, so a change must not call changeUpdateCache
    // itself. The object is edited in place; cache already holds the result when it is written.
    change (*cache.getDynamicObject());
    writeUpdateCache (cache);
}

Info cachedManifest()
{
    const auto cache = readUpdateCache();
    return cache.isObject() ? parseManifest (cache.getProperty ("manifest", {})) : Info();
}

void markUpdateTold (const juce::String& version)
{
    changeUpdateCache ([&] (juce::DynamicObject& cache) { cache.setProperty ("told", version); });
}

void snoozeUpdates (double hours)
{
    // Stored as an absolute time in milliseconds, so it keeps its meaning after a restart: 24
    // hours adds 86400000.
    const auto until = juce::Time::currentTimeMillis() + (juce::int64) (hours * 3600000.0);
    changeUpdateCache ([&] (juce::DynamicObject& cache) { cache.setProperty ("snooze", until); });
}
}
