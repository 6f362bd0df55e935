/*
 * Follows an update from its manifest to an installer on disk: comparing versions, checking
 * signature and checksum, keeping the cache file, asking the server and downloading. Manifests
 * that should verify are signed during the test by signer(), whose public key SetUp puts into the
 * installed config for parseManifest to use. UpdateTest works without a server; UpdateServerTest
 * adds one, an empty Downloads folder and a handler that records what would be shown to the user.
 * Config, cache file and handlers outlive a single test, so each TearDown clears its own part and
 * then calls the one of its base class.
 */
#include <gtest/gtest.h>

#include <juce_cryptography/juce_cryptography.h>

#include <optional>
#include <thread>

#ifndef _WIN32
 #include <sys/stat.h>
 #include <unistd.h>
#endif

#include "OnlineTestSupport.h"
#include "UpdateTestSupport.h"
#include "online/ServiceClient.h"
#include "online/UpdateCheck.h"
#include "online/UpdateInfo.h"
#include "platform/FileOps.h"
#include "platform/Opener.h"
#include "platform/UserFolders.h"
#include "platform/BackgroundJob.h"

namespace
{
using updatetest::manifestObject;
using updatetest::shaOf;
using updatetest::signer;

// Files and server answers that stand for a good installer hold exactly this text, so this is the
// checksum a matching manifest has to carry.
const juce::String goodSha = shaOf ("installer bytes");

class UpdateTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because it resets the config; called later, it would wipe out
        // the key installed below.
        OnlineTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // missing or cut key. TearDown still runs.
        ASSERT_TRUE (signer().publicKey.length() == 518) << "openssl could not make a key";
        qsOnline::OnlineConfig config;
        config.updatePublicKey = signer().publicKey;
        qsOnline::setConfigForTests (config);
        // A manifest left in the cache could otherwise answer a check in place of the server.
        qsUpdate::updateCacheFile().deleteFile();
    }

    void TearDown() override
    {
        qsUpdate::updateCacheFile().deleteFile();
        OnlineTest::TearDown();
    }
};
}

TEST (UpdateVersions, CompareAsListsOfNumbers)
{
    struct Row { const char* a; const char* b; int expected; };
    // Parts are compared as numbers, so 08 equals 8 and 10 is above 9. A missing or empty part
    // counts as 0, and a leading v is ignored. Within a part only the digits count and they are
    // taken together: 3.8b2 reads as 3 and 82, which ranks above 3.9.
    const Row rows[] = { { "3.08", "3.8", 0 }, { "3.10", "3.9", 1 }, { "3", "3.0.0", 0 }, { "v3.9", "V3.9", 0 },
                         { "3.9-beta", "3.9", 0 }, { "3.8b2", "3.9", 1 }, { "", "0", 0 }, { "1..2", "1.0.2", 0 },
                         { "2.99", "3", -1 } };

    for (const auto& row : rows)
        EXPECT_EQ (qsUpdate::compareVersions (row.a, row.b), row.expected) << row.a << " vs " << row.b;

    // The empty part between the dots keeps its place as 0; skipping it would turn 1..2 into 1.2.
    EXPECT_EQ (qsUpdate::parseVersion ("1..2"), (juce::Array<int> { 1, 0, 2 }));
}

TEST_F (UpdateTest, ManifestTableOnlySignedHttpsNewerManifestsAreUsable)
{
    const juce::String url ("https://127.0.0.1/setup.exe");
    const auto sig = signer().signManifest ("3.9", url, goodSha);
    ASSERT_TRUE (sig.isNotEmpty());

    juce::BigInteger modulus;
    // The public key is text with a comma in it, and what follows the first comma is the modulus n
    // in hex.
    modulus.parseString (signer().publicKey.fromFirstOccurrenceOf (",", false, false), 16);
    const auto modulusHex = modulus.toString (16);
    // RSA counts modulo n, so n itself acts like 0 and n + 1 like 1. The rows with these two
    // values check that a signature outside the range below n does not verify.
    auto aboveModulus = modulus;
    aboveModulus += 1;

    struct Row { const char* name; juce::var manifest; bool ok, signatureOk, usable; };
    // ok needs an object with a version. signatureOk needs a signature over version, address and
    // checksum, so a change to any one of the three breaks it. usable also asks for an https
    // address and a version above the running 3.08, which is why two correctly signed rows still
    // end in false. The checksum is trimmed and lower-cased before it is verified, so the row with
    // capitals and blanks passes.
    const Row rows[] = {
        { "valid", manifestObject ("3.9", url, goodSha, sig), true, true, true },
        { "version changed", manifestObject ("3.91", url, goodSha, sig), true, false, false },
        { "url changed", manifestObject ("3.9", url + "x", goodSha, sig), true, false, false },
        { "sha changed", manifestObject ("3.9", url, shaOf ("other"), sig), true, false, false },
        { "sig of 1201 digits", manifestObject ("3.9", url, goodSha, juce::String::repeatedString ("1", 1201)), true, false, false },
        { "sig with 0x", manifestObject ("3.9", url, goodSha, "0x" + sig), true, false, false },
        { "sig zero", manifestObject ("3.9", url, goodSha, "0000"), true, false, false },
        { "sig equal to n", manifestObject ("3.9", url, goodSha, modulusHex), true, false, false },
        { "sig above n", manifestObject ("3.9", url, goodSha, aboveModulus.toString (16)), true, false, false },
        { "unsigned", manifestObject ("3.9", url, goodSha, ""), true, false, false },
        { "upper-case sha with blanks", manifestObject ("3.9", url, "  " + goodSha.toUpperCase() + " ", sig), true, true, true },
        { "http url", manifestObject ("3.9", "http://127.0.0.1/setup.exe", goodSha,
                                      signer().signManifest ("3.9", "http://127.0.0.1/setup.exe", goodSha)), true, true, false },
        { "same version as running", manifestObject (appVersion(), url, goodSha,
                                                    signer().signManifest (appVersion(), url, goodSha)), true, true, false },
        { "no platform object", juce::JSON::parse ("{\"version\":\"3.9\",\"notes\":\"n\"}"), true, false, false },
        { "no version", juce::JSON::parse ("{\"notes\":\"n\"}"), false, false, false },
        { "not an object", juce::JSON::parse ("[1,2]"), false, false, false },
        { "malformed", juce::JSON::parse ("{\"version\":"), false, false, false },
    };

    for (const auto& row : rows)
    {
        const auto info = qsUpdate::parseManifest (row.manifest);
        EXPECT_EQ (info.ok, row.ok) << row.name;
        EXPECT_EQ (info.signatureOk, row.signatureOk) << row.name;
        EXPECT_EQ (info.isUsable(), row.usable) << row.name;
    }

    // Cuts come before the signature: a 25-character version is signed over its first 20.
    const juce::String longVersion ("3.9.1.2.3.4.5.6.7.8.9.");
    // substring (0, 20) leaves 3.9.1.2.3.4.5.6.7.8. and drops the closing 9 with its dot. The
    // manifest below carries the long text, so it verifies only if parseManifest shortens the
    // version before it checks.
    const auto cutSig = signer().signManifest (longVersion.substring (0, 20), url, goodSha);
    const auto cut = qsUpdate::parseManifest (manifestObject (longVersion, url, goodSha, cutSig));
    EXPECT_EQ (cut.version, longVersion.substring (0, 20));
    EXPECT_TRUE (cut.signatureOk);

    // Without a configured key nothing verifies.
    qsOnline::setConfigForTests ({});
    // This is the manifest of the valid row again, so the missing key is the only reason for the
    // refusal.
    EXPECT_FALSE (qsUpdate::parseManifest (manifestObject ("3.9", url, goodSha, sig)).signatureOk);
}

TEST (UpdateSignature, PaddingMustMatchExactly)
{
    juce::BigInteger modulus;
    // Bits 2047 and 0 make an odd modulus of full 2048 bits. The signature 1 stays 1 under any
    // exponent, so the resulting block holds none of the required padding.
    modulus.setBit (2047);
    modulus.setBit (0);
    EXPECT_FALSE (qsUpdate::checkPkcs1Sha256 (juce::BigInteger (1), "x", modulus));

    juce::BigInteger small;
    // Bit 400 gives a modulus of 401 bits, a block of 51 bytes. PKCS #1 v1.5 with SHA-256 needs at
    // least 62: 11 for the frame, 19 for the algorithm prefix and 32 for the hash. The answer has
    // to be false, with no attempt to build a padding of negative length.
    small.setBit (400);
    EXPECT_FALSE (qsUpdate::checkPkcs1Sha256 (juce::BigInteger (1), "x", small));
}

TEST_F (UpdateTest, AnInstallerIsHandedOverOnlyWhileItMatchesItsSignedChecksum)
{
    const juce::String url ("https://updates.example/setup.exe");
    // Announces sha but signs signedSha. Two different values give a manifest that parses and
    // whose signature does not fit its checksum.
    const auto manifest = [&] (const juce::String& version, const juce::String& sha, const juce::String& signedSha)
    {
        return qsUpdate::parseManifest (manifestObject (version, url, sha, signer().signManifest (version, url, signedSha)));
    };
    const auto good = manifest ("3.9", goodSha, goodSha);
    ASSERT_TRUE (good.isUsable());

    // The destructor removes the folder even when a failed ASSERT leaves the test early.
    // getNonexistentChildFile only picks a free name; the folder itself is made by createDirectory
    // below.
    struct Folder
    {
        juce::File f = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("installers", {}, false);
        ~Folder() { f.deleteRecursively(); }
        const juce::File& getFile() const { return f; }
    } folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto installer = folder.getFile().getChildFile ("setup.exe");
    const auto altered = folder.getFile().getChildFile ("altered.exe");
    ASSERT_TRUE (installer.replaceWithText ("installer bytes"));
    // Same length as the good file with one letter changed, so a comparison of sizes would not
    // notice it.
    ASSERT_TRUE (altered.replaceWithText ("installer bytez"));

    struct Row { const char* name; juce::File file; juce::String version; qsUpdate::Info info; bool handed; };
    // File, recorded version and signed manifest all have to agree. The row fetched for 3.8 has
    // the right bytes and is still refused, so a download kept from an earlier update is not
    // handed over under a newer manifest.
    const Row rows[] = {
        { "the verified download", installer, "3.9", good, true },
        { "bytes changed on disk", altered, "3.9", good, false },
        { "fetched for another version", installer, "3.8", good, false },
        { "no version recorded", installer, {}, good, false },
        { "checksum not the signed one", installer, "3.9", manifest ("3.9", goodSha, shaOf ("other")), false },
        { "no manifest", installer, "3.9", qsUpdate::Info(), false },
        { "file gone", folder.getFile().getChildFile ("none.exe"), "3.9", good, false },
        { "a folder", folder.getFile(), "3.9", good, false },
    };
    for (const auto& r : rows)
        EXPECT_EQ (qsUpdate::installerMatches (r.file, r.version, r.info), r.handed) << r.name;

    // Off Windows the installer is never started: its folder is shown.
    juce::StringArray started, revealed;
    // The handlers take the place of starting a program and opening a file manager, so nothing
    // opens on the machine that runs the tests. Both answer true, as if the step had worked.
    qsPlatform::setStartHandlerForTests ([&] (const juce::StringArray& a) { started.add (a.joinIntoString (" ")); return true; });
    qsPlatform::setRevealHandlerForTests ([&] (const juce::File& f) { revealed.add (f.getFullPathName()); return true; });
    EXPECT_TRUE (qsPlatform::openInstaller (installer));
    EXPECT_FALSE (qsPlatform::openInstaller (folder.getFile().getChildFile ("none.exe")));
    // The handlers refer to the local lists started and revealed, so they have to be removed
    // before this test returns.
    qsPlatform::setStartHandlerForTests ({});
    qsPlatform::setRevealHandlerForTests ({});
   #if JUCE_WINDOWS
    EXPECT_EQ (started, juce::StringArray (installer.getFullPathName()));
    EXPECT_TRUE (revealed.isEmpty());
   #else
    EXPECT_FALSE (qsPlatform::opensInstallers());
    EXPECT_TRUE (started.isEmpty());
    // The folder is shown, not the file, and only once: the call for the missing file must not add
    // an entry.
    EXPECT_EQ (revealed, juce::StringArray (folder.getFile().getFullPathName()));
   #endif
}

TEST_F (UpdateTest, CacheKeepsOtherEntriesAndIgnoresOversizeFiles)
{
    const auto file = qsUpdate::updateCacheFile();
    file.getParentDirectory().createDirectory();

    file.replaceWithText (juce::String::repeatedString (" ", 20001));
    EXPECT_TRUE (qsUpdate::readUpdateCache().isVoid());
    // The cache just read as void, so snoozeUpdates begins with an empty record and its own entry
    // is the only one in the new file.
    qsUpdate::snoozeUpdates (24);
    auto cache = qsUpdate::readUpdateCache();
    EXPECT_EQ (memberNames (cache), juce::StringArray { "snooze" });
    const auto snooze = (juce::int64) cache["snooze"];
    // The entry is the moment the snooze ends, in milliseconds since 1970. 24 hours are 86,400,000
    // ms, and a minute of leeway covers the time that passes between writing and comparing.
    EXPECT_NEAR ((double) (snooze - juce::Time::currentTimeMillis()), 86400000.0, 60000.0);

    // markUpdateTold has to read this record, add its entry and write everything back; the older
    // entries stay, and in their order.
    file.replaceWithText ("{\"checked\":1.0,\"manifest\":{\"version\":\"3.9\"}}");
    qsUpdate::markUpdateTold ("3.9");
    EXPECT_EQ (memberNames (qsUpdate::readUpdateCache()), (juce::StringArray { "checked", "manifest", "told" }));
    EXPECT_EQ (qsUpdate::cachedManifest().version, "3.9");

    // Writers on two threads at once keep both entries.
    for (int round = 0; round < 20; ++round)
    {
        // Each round starts without a file. If both writers read that empty state before either
        // had written, the later write would drop the entry of the earlier one.
        file.deleteFile();
        juce::WaitableEvent started;
        std::thread other ([&] { started.signal(); qsUpdate::markUpdateTold ("4.0"); });
        // Waiting for the signal brings the two writers close together; otherwise this thread
        // could be done before the other one had begun, and the round would test nothing.
        started.wait (1000);
        qsUpdate::snoozeUpdates (24);
        // The join comes before the ASSERT, because returning from the test with a thread that is
        // still joinable would end the whole process.
        other.join();
        const auto both = qsUpdate::readUpdateCache();
        ASSERT_TRUE (both.hasProperty ("told") && both.hasProperty ("snooze")) << "round " << round;
    }

    // The write is a whole-file replace: no temporary file stays behind.
    EXPECT_EQ (qsPlatform::childNames (file.getParentDirectory()).joinIntoString (",").contains (".tmp"), false);
}

// GoogleTest builds a new fixture object for each test, so every test has its own server and its
// own list of requests. As a member, server is running before SetUp and lasts until after
// TearDown.
class UpdateServerTest : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        ASSERT_TRUE (server.isRunning());
        auto config = server.config();
        // The server's config replaces the one UpdateTest installed, key included, so the key has
        // to be put in again or no manifest would verify.
        config.updatePublicKey = signer().publicKey;
        qsOnline::setConfigForTests (config);
        // These tests need a home folder of their own: Downloads is deleted with all it holds here
        // and again in TearDown.
        downloads = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Downloads");
        downloads.deleteRecursively();
        downloads.createDirectory();
        qsPlatform::setRevealHandlerForTests ([this] (const juce::File& f) { revealed.add (f.getFullPathName()); return true; });
    }

    void TearDown() override
    {
        // The handler captured this, so it must be gone before the fixture is destroyed.
        qsPlatform::setRevealHandlerForTests ({});
        downloads.deleteRecursively();
        UpdateTest::TearDown();
    }

    juce::String installerUrl (const juce::String& path) const { return server.baseUrl() + path; }

    // The signature covers the same address and checksum that the manifest carries, so it is good
    // even when sha does not belong to the served file. Such a manifest gets as far as the
    // transfer and fails only at the comparison of the bytes.
    qsUpdate::Info usableInfo (const juce::String& path, const juce::String& sha = goodSha) const
    {
        return qsUpdate::parseManifest (manifestObject ("3.9", installerUrl (path), sha,
                                                        signer().signManifest ("3.9", installerUrl (path), sha)));
    }

    // Runs one update check to its end and returns what it reported. alive is the caller's sign
    // that it still wants the answer; here it stays true throughout.
    qsUpdate::Info check (bool force)
    {
        auto alive = std::make_shared<std::atomic<bool>> (true);
        std::optional<qsUpdate::Info> result;
        qsUpdate::launchUpdateCheck (force, alive, [&] (qsUpdate::Info i) { result = i; });
        EXPECT_TRUE (testhttps::pumpUntil ([&] { return result.has_value(); }, 30000));
        // EXPECT does not leave the function, so after a time-out result may still be empty;
        // value_or then gives an empty Info, which is not usable.
        return result.value_or (qsUpdate::Info());
    }

    struct Outcome { bool reported = false, ok = false; juce::File file; juce::String message; };

    // downloadInstaller blocks while it transfers, so it runs on a background thread with its own
    // copy of job, while this thread pumps messages until onDone has filled outcome. The default
    // for maxBytes is 1 GiB.
    Outcome download (const qsUpdate::Info& info, juce::int64 maxBytes = 1073741824)
    {
        Outcome outcome;
        qsUpdate::DownloadJob job;
        job.info = info;
        job.alive = std::make_shared<std::atomic<bool>> (true);
        job.maxBytes = maxBytes;
        job.onDone = [&] (bool ok, juce::File f, juce::String m) { outcome = { true, ok, f, m }; };
        qsPlatform::runInBackground ([job] { qsUpdate::downloadInstaller (job); });
        EXPECT_TRUE (testhttps::pumpUntil ([&] { return outcome.reported; }, 30000));
        return outcome;
    }

#ifndef _WIN32  // Windows files have no modes
    // lstat looks at the entry itself and does not follow a link. -1 stands for a failed call: it
    // differs from 0644 and 0700, and -1 & 0111 is not 0 either, so a missing file fails each of
    // the mode checks below.
    static int modeOf (const juce::File& f)
    {
        struct stat s {};
        return ::lstat (f.getFullPathName().toRawUTF8(), &s) == 0 ? (int) (s.st_mode & 07777) : -1;
    }
#endif

    // Requests are recorded with their query, while an answer is registered by the bare path.
    // Matching up to ?t= therefore counts the manifest checks and leaves out the installers.
    size_t manifestRequests() const
    {
        size_t count = 0;

        for (const auto& r : server.requests())
            count += r.path.startsWith ("/update.json?t=") ? 1 : 0;

        return count;
    }

    testhttps::HttpsFixture server;
    juce::File downloads;
    juce::StringArray revealed;
};

TEST_F (UpdateServerTest, CheckReusesTheCacheRefetchesWhenForcedAndFallsBackOffline)
{
    const auto url = installerUrl ("/setup.exe");
    const auto body = toSingleLineJson (manifestObject ("3.9", url, goodSha, signer().signManifest ("3.9", url, goodSha)));
    server.answer ("/update.json", testhttps::Answer { 200, body });

    // SetUp deleted the cache file, so even a check that is not forced has to ask the server.
    const auto first = check (false);
    EXPECT_TRUE (first.isUsable());
    EXPECT_EQ (manifestRequests(), 1u);
    EXPECT_EQ (server.requests().front().headers["Cache-Control"], "no-cache");
    EXPECT_TRUE (qsUpdate::readUpdateCache().hasProperty ("checked"));

    // Within five minutes: answered from the cache, no request.
    EXPECT_TRUE (check (false).isUsable());
    EXPECT_EQ (manifestRequests(), 1u);

    // Host failing: a forced check says exactly that, an automatic one falls back to the cache, verified anew.
    server.answer ("/update.json", testhttps::Answer { 503, "down" });
    EXPECT_FALSE (check (true).ok);
    EXPECT_EQ (manifestRequests(), 2u);

    auto cache = qsUpdate::readUpdateCache();
    // A check time of 0 makes the entry look older than five minutes without a wait. The stored
    // manifest stays in place, ready for the fallback.
    cache.getDynamicObject()->setProperty ("checked", 0.0);
    qsUpdate::writeUpdateCache (cache);
    const auto fallback = check (false);
    EXPECT_TRUE (fallback.isUsable());
    // The third request shows that the automatic check did ask the server first; it turned to the
    // cache only after the 503.
    EXPECT_EQ (manifestRequests(), 3u);

    // An unsigned manifest with a version is stored like a signed one.
    server.answer ("/update.json", testhttps::Answer { 200, "{\"version\":\"4.0\",\"notes\":\"x\"}" });
    const auto unsigned_ = check (true);
    EXPECT_TRUE (unsigned_.ok);
    EXPECT_FALSE (unsigned_.signatureOk);
    // The unsigned 4.0 has taken the place of the stored 3.9.
    EXPECT_EQ (qsUpdate::cachedManifest().version, "4.0");
}

TEST_F (UpdateServerTest, DownloadTable)
{
    const juce::String blob ("installer bytes");
    server.answer ("/setup.exe", testhttps::Answer { 200, blob });

    // Good hash: in Downloads, no ".part", 0644, never executable.
    auto good = download (usableInfo ("/setup.exe?x=1"));
    ASSERT_TRUE (good.ok) << good.message;
    EXPECT_EQ (good.message, "UPDATE DOWNLOADED");
    EXPECT_EQ (good.file, downloads.getChildFile ("setup.exe"));
    EXPECT_EQ (good.file.loadFileAsString(), blob);
#ifndef _WIN32
    EXPECT_EQ (modeOf (good.file), 0644);
#endif
    EXPECT_FALSE (downloads.getChildFile ("setup.exe.part").exists());

    // The name is taken by a file we did not write: the next free numbered name.
    auto second = download (usableInfo ("/setup.exe"));
    EXPECT_EQ (second.file, downloads.getChildFile ("setup-2.exe"));
    EXPECT_EQ (good.file.loadFileAsString(), blob);

    // Wrong hash: ".part" gone, the older file untouched.
    auto wrong = download (usableInfo ("/setup.exe", shaOf ("something else")));
    EXPECT_FALSE (wrong.ok);
    EXPECT_EQ (wrong.message, "THE DOWNLOAD DIDN'T CHECK OUT - TRY AGAIN");
    EXPECT_FALSE (downloads.getChildFile ("setup.exe.part").exists());
    EXPECT_EQ (good.file.loadFileAsString(), blob);

#ifndef _WIN32  // Wine makes no links
    // A symlink planted at the ".part" name is removed, not written through.
    const auto victim = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("victim.txt");
    victim.replaceWithText ("keep me");
    // symlink fails when the name is already taken, so the place is cleared first.
    downloads.getChildFile ("link.exe.part").deleteFile();
    ASSERT_EQ (::symlink (victim.getFullPathName().toRawUTF8(),
                          downloads.getChildFile ("link.exe.part").getFullPathName().toRawUTF8()), 0);
    server.answer ("/link.exe", testhttps::Answer { 200, blob });
    auto linked = download (usableInfo ("/link.exe"));
    EXPECT_TRUE (linked.ok) << linked.message;
    EXPECT_EQ (victim.loadFileAsString(), "keep me");
    EXPECT_FALSE (linked.file.isSymbolicLink());
#endif

    // Hostile names never leave the folder.
    struct NameRow { const char* path; const char* name; };
    // The address is percent-decoded before its last segment is taken, so ..%2F..%2Fevil.sh ends
    // as evil.sh. Special characters are then dropped: %24(x)%60y%60.exe decodes to a name with a
    // dollar sign, brackets and backticks, of which xy.exe is left. If nothing but dots or nothing
    // at all remains, as with %3A, the name is made from the version, here 3.9.
    const NameRow names[] = { { "/dl/", "GLIMMERKNOLL-3.9-Setup" }, { "/dl/..", "GLIMMERKNOLL-3.9-Setup" },
                              { "/dl/.", "GLIMMERKNOLL-3.9-Setup" }, { "/dl/%3A", "GLIMMERKNOLL-3.9-Setup" },
                              { "/dl/%24(x)%60y%60.exe", "xy.exe" }, { "/dl/..%2F..%2Fevil.sh", "evil.sh" } };

    for (const auto& row : names)
    {
        const auto name = qsUpdate::installerFileName (usableInfo (row.path));
        EXPECT_EQ (name, row.name) << row.path;
        EXPECT_FALSE (name.containsAnyOf ("/:$()`"));
    }

    // Transfer failures.
    server.answer ("/missing.exe", testhttps::Answer { 404, "no" });
    server.answer ("/redirect.exe", testhttps::Answer { 302, "", {}, 0, 0.0, 0, "http://127.0.0.1:9/setup.exe" });
    // One byte over the 2000 that the calls below allow, so the limit is tested right at its edge.
    server.answer ("/big.exe", testhttps::Answer { 200, "x", {}, 2001 });
    server.answer ("/setup.exe", testhttps::Answer { 200, blob });

    struct FailRow { const char* path; const char* message; };
    const FailRow failures[] = { { "/missing.exe", "CAN'T REACH THE DOWNLOAD - CHECK YOUR INTERNET" },
                                 { "/redirect.exe", "CAN'T REACH THE DOWNLOAD - CHECK YOUR INTERNET" },
                                 { "/big.exe", "THAT DOWNLOAD IS TOO BIG - SOMETHING'S WRONG" } };

    for (const auto& row : failures)
    {
        const auto outcome = download (usableInfo (row.path), 2000);
        EXPECT_FALSE (outcome.ok) << row.path;
        EXPECT_EQ (outcome.message, row.message) << row.path;
    }

    // An empty Info is not usable, so the job ends with its own message and not with one about the
    // transfer.
    EXPECT_EQ (download (qsUpdate::Info()).message, "NO UPDATE TO GET");
    EXPECT_FALSE (downloads.getChildFile ("redirect.exe").exists());

#ifndef _WIN32
    // Goes through everything the steps above left in the folder. 0111 are the execute bits of
    // owner, group and others, and none may be set.
    for (const auto& name : qsPlatform::childNames (downloads))
        EXPECT_EQ (modeOf (downloads.getChildFile (name)) & 0111, 0) << name;
#endif
}

TEST_F (UpdateServerTest, WithoutADownloadsFolderAPrivateCacheFolderIsUsed)
{
    // SetUp made the folder, so it has to be taken away again before the download looks for a
    // place.
    downloads.deleteRecursively();
    server.answer ("/setup.exe", testhttps::Answer { 200, "installer bytes" });
    const auto outcome = download (usableInfo ("/setup.exe"));
    ASSERT_TRUE (outcome.ok) << outcome.message;
    const auto folder = outcome.file.getParentDirectory();
    EXPECT_EQ (folder, qsPlatform::userCacheFolder().getChildFile ("GLIMMERKNOLL").getChildFile ("downloads"));
#ifndef _WIN32
    EXPECT_EQ (modeOf (folder), 0700);
#endif
    // This folder lies outside Downloads, so TearDown would not remove it and a later run would
    // find the name setup.exe taken.
    folder.deleteRecursively();
}

TEST_F (UpdateServerTest, ClosingTheViewStopsTheTransferWithoutAReport)
{
    // 400,000 bytes at 20,000 per second take about 20 s, long enough to be stopped midway.
    server.answer ("/slow.exe", testhttps::Answer { 200, "x", {}, 400000, 0.0, 20000 });
    auto alive = std::make_shared<std::atomic<bool>> (true);
    std::atomic<bool> finished { false };
    bool reported = false;
    qsUpdate::DownloadJob job;
    job.info = usableInfo ("/slow.exe");
    job.alive = alive;
    job.onDone = [&] (bool, juce::File, juce::String) { reported = true; };
    // onDone must not be called here, so it cannot mark the end of the job; finished does that
    // once downloadInstaller has returned.
    qsPlatform::runInBackground ([job, &finished] { qsUpdate::downloadInstaller (job); finished = true; });

    // The stop waits until bytes are on disk. Without this the test would also pass for a transfer
    // that had never begun.
    ASSERT_TRUE (testhttps::pumpUntil ([&] { return downloads.getChildFile ("slow.exe.part").getSize() > 0; }, 20000));
    alive->store (false);
    // 10 s is less than the rest of the transfer would take, so finishing in time means that it
    // was cut short.
    EXPECT_TRUE (testhttps::pumpUntil ([&] { return finished.load(); }, 10000));
    // A late report would come through the message loop, so it gets a moment to arrive before its
    // absence is checked.
    testhttps::pumpFor (50);
    EXPECT_FALSE (reported);
    // Unlike a wrong checksum, a stop leaves the .part file where it is; TearDown removes it with
    // the folder.
    EXPECT_TRUE (downloads.getChildFile ("slow.exe.part").existsAsFile());
}
