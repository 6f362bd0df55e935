/*
 * Makes update manifests with genuine RSA signatures by running the openssl command line, so tests
 * can verify them against a key that lives only for the process. A test hashes its payload with
 * shaOf, has signer() sign the version, address and hash, and passes the results to
 * manifestObject. The signer keeps its key and work files in one temporary folder, shared by all
 * callers.
 */
#pragma once

#include <juce_cryptography/juce_cryptography.h>
#include <juce_events/juce_events.h>

#include "online/UpdateInfo.h"
#include "support/HttpsFixture.h"

// An RSA key made by openssl for the test process and manifests signed with it, shared by the update tests.
namespace updatetest
{
using testhttps::runTool;

/** An RSA-2048 key made by openssl for this test process, and manifests signed with it. */
struct TestSigner
{
    juce::File folder;
    juce::String publicKey;   // "10001," + modulus

    TestSigner()
    {
        folder = juce::File::createTempFile ("update-key");
        folder.createDirectory();
        const auto key = folder.getChildFile ("key.pem").getFullPathName();
        juce::String modulus;

        // If either run fails, publicKey stays empty. Output such as Modulus=C0FF becomes
        // 10001,c0ff.
        if (runTool ({ "openssl", "genrsa", "-out", key, "2048" })
            && runTool ({ "openssl", "rsa", "-in", key, "-noout", "-modulus" }, &modulus))
            publicKey = "10001," + modulus.fromFirstOccurrenceOf ("=", false, false).trim().toLowerCase();
    }

    juce::String sign (const juce::String& text) const
    {
        const auto message = folder.getChildFile ("message.txt");
        const auto signature = folder.getChildFile ("signature.bin");
        // The null line ending keeps the line breaks as given; the default would write CRLF and
        // the signature would cover other bytes.
        message.replaceWithText (text, false, false, nullptr);
        // Calls reuse the same two file names, so they must not overlap.
        signature.deleteFile();

        if (! runTool ({ "openssl", "dgst", "-sha256", "-sign", folder.getChildFile ("key.pem").getFullPathName(),
                         "-out", signature.getFullPathName(), message.getFullPathName() }))
            return {};

        juce::MemoryBlock bytes;
        signature.loadFileAsData (bytes);
        return juce::String::toHexString (bytes.getData(), (int) bytes.getSize(), 0);
    }

    juce::String signManifest (const juce::String& version, const juce::String& url, const juce::String& sha) const
    {
        return sign (qsUpdate::signedManifestText (version, url, sha));
    }
};

inline const TestSigner& signer()
{
    // Built on the first call, so key generation is paid for once.
    static TestSigner made;
    return made;
}

inline juce::var manifestObject (const juce::String& version, const juce::String& url, const juce::String& sha,
                          const juce::String& sig, const juce::String& notes = "fresh grain")
{
    auto* platform = new juce::DynamicObject();
    platform->setProperty ("url", url);
    platform->setProperty ("sha256", sha);
    platform->setProperty ("sig", sig);
    auto* manifest = new juce::DynamicObject();
    manifest->setProperty ("version", version);
    manifest->setProperty ("notes", notes);
    // Wrapping the raw pointer in a var hands it to reference counting, so nothing here deletes
    // it.
    manifest->setProperty (qsUpdate::manifestPlatformKey, juce::var (platform));
    return juce::var (manifest);
}

inline juce::String shaOf (const juce::String& text)
{
    return juce::SHA256 (text.toUTF8()).toHexString();
}

}
