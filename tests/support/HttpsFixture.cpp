/*
 * Runs a Python HTTPS server for the tests, with certificates that openssl makes once per process.
 * The constructor writes an empty route table, starts the server and waits for the port number it
 * leaves in a file; a port above 0 is what marks the fixture as running. From then on both sides
 * talk through files: answer() rewrites the routes file, and requests() reads the server's log
 * anew at each call. Windows builds start programs through shell scripts and poll for result
 * files, other builds use juce::ChildProcess. A setup step that fails just leaves the port at 0.
 */
#include "support/HttpsFixture.h"
#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

#ifndef GLIMMERKNOLL_HTTPS_FIXTURE_SCRIPT
 #error "the tests need the path of https_fixture.py"
#endif

#ifdef _WIN32
 #include "platform/WindowsHeaders.h"

 #include <atomic>
 #include <string>
#endif

namespace testhttps
{
namespace
{
#ifdef _WIN32
// Under Wine, openssl and the Python server are Linux programs. Wine starts them from a Windows process, but
// without a process handle or pipes: each runs from a small shell script that leaves its exit status, or the
// server's process id, in a file polled here. They are given Linux paths.
juce::String linuxPath (const juce::String& path)
{
    // Arguments such as "-nodes" or "/CN=loopback" start with neither a backslash nor a drive
    // letter, so they pass unchanged.
    if (! juce::File::isAbsolutePath (path))
        return path;

    using UnixName = char* (__cdecl*) (const wchar_t*);
    const auto kernel = GetModuleHandleW (L"kernel32.dll");
    // Looked up at run time because only Wine's kernel32 exports it; on plain Windows the path
    // comes back as it was.
    const auto unixName = kernel != nullptr ? (UnixName) (void*) GetProcAddress (kernel, "wine_get_unix_file_name")
                                            : nullptr;
    char* name = unixName != nullptr ? unixName (path.toWideCharPointer()) : nullptr;

    if (name == nullptr)
        return path;

    const auto result = juce::String (juce::CharPointer_UTF8 (name));
    // The name was allocated on the process heap for the caller, and may go only after its text
    // has been copied into result.
    HeapFree (GetProcessHeap(), 0, name);
    return result;
}

juce::String shellWords (const juce::StringArray& argv)
{
    juce::StringArray words;

    // Single quotes keep the shell from expanding anything. A quote inside closes the string, adds
    // an escaped one and opens it again: it's becomes 'it'\''s'.
    for (const auto& a : argv)
        words.add ("'" + linuxPath (a).replace ("'", "'\\''") + "'");

    return words.joinIntoString (" ");
}

juce::File scriptFolder()
{
    static const juce::File folder = []
    {
        auto f = juce::File::createTempFile ("gk-https-scripts");
        f.createDirectory();
        return f;
    }();
    return folder;
}

// Plain names: Wine's command line to a Linux program keeps no brackets.
std::atomic<int>& scriptCount()
{
    // Scripts and output files draw from the same count, so a first runTool takes output-1.txt and
    // run-2.sh.
    static std::atomic<int> count { 0 };
    return count;
}

// Starts "sh SCRIPT" with the body; the file "SCRIPT.done" holds what the script writes there last.
juce::File startScript (const juce::String& body)
{
    const auto script = scriptFolder().getChildFile ("run-" + juce::String (++scriptCount()) + ".sh");
    const auto done = script.getSiblingFile (script.getFileName() + ".done");
    // The redirection is glued to the end of the body, so it catches only the body's last command,
    // which must print the result and have no line end after it. The rename makes the done file
    // appear with its full text; written directly, it could be polled while still empty.
    script.replaceWithText ("PATH=/usr/bin:/bin\nexport PATH\n" + body + " > '" + linuxPath (done.getFullPathName())
                            + ".tmp' && mv '" + linuxPath (done.getFullPathName()) + ".tmp' '"
                            + linuxPath (done.getFullPathName()) + "'\n",
                            false, false, "\n");  // the shell reads no Windows line ends
    // Without standard handles of its own: Wine does not start a Linux program given empty ones.
    const juce::String command ("/bin/sh \"" + linuxPath (script.getFullPathName()) + "\"");
    // CreateProcessW may write into its command line, so it gets a buffer of its own.
    std::wstring line (command.toWideCharPointer());
    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION started;
    ZeroMemory (&started, sizeof (started));

    if (! CreateProcessW (nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                          &started))
        return {};

    // Wine starts a Linux program without a process handle and leaves the thread handle unwritten: whatever
    // number is there may be a live handle of this process (a mutex's event), so nothing is closed then.
    if (started.hProcess != nullptr)
    {
        CloseHandle (started.hProcess);

        if (started.hThread != nullptr)
            CloseHandle (started.hThread);
    }
    return done;
}

// Gives the trimmed text of the done file, or an empty string when the script never started (an
// empty File, no waiting) or the time ran out. Callers read that as failure: it is not "0", and as
// a number it is 0.
juce::String waitForScript (const juce::File& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (done != juce::File() && ! done.existsAsFile() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (10);

    return done.existsAsFile() ? done.loadFileAsString().trim() : juce::String();
}

#endif

bool run (const juce::StringArray& argv)
{
    return runTool (argv);
}

struct Certificates
{
    juce::File folder;
    bool ok = false;

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
};

// RSA keys: with ECDSA ones now and then every exchange of a run under Wine failed (a signature whose r or s is
// shorter than the curve's size is a known trouble spot of Windows' certificate code); RSA signatures have one
// length.
bool makeCa (const Certificates& c, const juce::String& name)
{
    // With -x509 the certificate is signed by its own key; -nodes leaves the key without a
    // passphrase, so nothing prompts.
    return run ({ "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                  "-days", "1", "-subj", "/CN=GLIMMERKNOLL " + name, "-keyout", c.file (name + ".key").getFullPathName(),
                  "-out", c.file (name + ".pem").getFullPathName() });
}

// Makes a key and a signing request, then has the named CA sign it; that CA's .pem and .key must
// exist already. The host names go into the extension file given at signing, while the common name
// is only the short file name.
bool makeLeaf (const Certificates& c, const juce::String& name, const juce::String& ca, const juce::String& altNames)
{
    const auto ext = c.file (name + ".ext");
    ext.replaceWithText ("subjectAltName=" + altNames + "\nbasicConstraints=CA:FALSE\n");

    return run ({ "openssl", "req", "-newkey", "rsa:2048", "-nodes",
                  "-subj", "/CN=" + name, "-keyout", c.file (name + ".key").getFullPathName(),
                  "-out", c.file (name + ".csr").getFullPathName() })
        && run ({ "openssl", "x509", "-req", "-in", c.file (name + ".csr").getFullPathName(),
                  "-CA", c.file (ca + ".pem").getFullPathName(), "-CAkey", c.file (ca + ".key").getFullPathName(),
                  "-CAcreateserial", "-days", "1", "-extfile", ext.getFullPathName(),
                  "-out", c.file (name + ".pem").getFullPathName() });
}

const Certificates& certificates()
{
    // Built on first use and kept for the process, failure included: once ok is false, no later
    // fixture starts a server.
    static const Certificates made = []
    {
        Certificates c;
        c.folder = juce::File::createTempFile ("gk-certs");
        c.folder.createDirectory();
        // Both CAs come before the leaves they sign, and the first failure skips the rest. Only
        // "ca" is handed out by testCaBundle(), which is what makes the "untrusted" leaf fail for
        // clients relying on it.
        c.ok = makeCa (c, "ca") && makeCa (c, "stranger")
            && makeLeaf (c, "loopback", "ca", "IP:127.0.0.1,DNS:localhost")
            && makeLeaf (c, "othername", "ca", "DNS:service.invalid")
            && makeLeaf (c, "untrusted", "stranger", "IP:127.0.0.1,DNS:localhost");
        return c;
    }();
    return made;
}

juce::String leafName (Leaf leaf)
{
    switch (leaf)
    {
        case Leaf::otherName: return "othername";
        case Leaf::untrustedIssuer: return "untrusted";
        case Leaf::loopback: break;
    }

    return "loopback";
}

juce::String pythonProgram()
{
    return juce::File ("/usr/bin/python3").existsAsFile() ? "/usr/bin/python3" : "python3";
}
}

#ifdef _WIN32
bool runTool (const juce::StringArray& argv, juce::String* output)
{
    const auto printed = scriptFolder().getChildFile ("output-" + juce::String (++scriptCount()) + ".txt");
    // The tool's own output goes to a file, so the last command, echo $?, leaves only the exit
    // status as the script's result.
    const auto status = waitForScript (startScript (shellWords (argv) + " > '" + linuxPath (printed.getFullPathName())
                                                    + "' 2> /dev/null\necho $?"),
                                       30000);

    if (output != nullptr)
        *output = printed.loadFileAsString();

    printed.deleteFile();
    return status == "0";
}
#else
bool runTool (const juce::StringArray& argv, juce::String* output)
{
    juce::ChildProcess child;

    // Without an output string the error text is read too and dropped; with one, only standard
    // output is captured, so error text cannot mix into it.
    if (! child.start (argv, juce::ChildProcess::wantStdOut | (output == nullptr ? juce::ChildProcess::wantStdErr : 0)))
        return false;

    // Read before waiting: a program blocked on a full pipe would never finish.
    const auto text = child.readAllProcessOutput();

    if (output != nullptr)
        *output = text;

    return child.waitForProcessToFinish (30000) && child.getExitCode() == 0;
}
#endif

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    // The condition is tested before any message is delivered, so one that already holds returns
    // at once. It is tested once more after the time is up, and the thread sleeps only when no
    // message waits.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return condition();

        if (! testenv::dispatchOneMessage())
            juce::Thread::sleep (2);
    }

    return true;
}

void pumpFor (int ms)
{
    pumpUntil ([] { return false; }, ms);
}

juce::String serverHost()
{
#ifdef _WIN32
    return "localhost";
#else
    return "127.0.0.1";
#endif
}

juce::File testCaBundle()
{
    return certificates().file ("ca.pem");
}

HttpsFixture::HttpsFixture (Leaf leaf)
    : folderName ("gk-https"),
      folder (folderName.getFile()),
      routesFile (folder.getChildFile ("routes.json")),
      logFile (folder.getChildFile ("requests.jsonl"))
{
    const auto& certs = certificates();

    if (! certs.ok || ! folder.createDirectory())
        return;

    routes = juce::var (new juce::DynamicObject());
    // Puts the routes file in place before the server is started with its path.
    writeRoutes();

    const auto portFile = folder.getChildFile ("port.txt");
    const auto name = leafName (leaf);

    const juce::StringArray server { pythonProgram(), GLIMMERKNOLL_HTTPS_FIXTURE_SCRIPT,
                                     "--cert", certs.file (name + ".pem").getFullPathName(),
                                     "--key", certs.file (name + ".key").getFullPathName(),
                                     "--routes", routesFile.getFullPathName(),
                                     "--log", logFile.getFullPathName(),
                                     "--port-file", portFile.getFullPathName() };
#ifdef _WIN32
    // The server runs on in the background while the script ends by printing $!, its process id. A
    // script that fails or times out gives 0.
    serverId = waitForScript (startScript (shellWords (server) + " > /dev/null 2>&1 &\necho $!"), 10000).getIntValue();

    if (serverId <= 0)
        return;

    // There is no process handle to ask here, so only the port file or the time limit ends the
    // wait below.
    const auto serving = [] { return true; };
#else
    // Flags of 0 capture no output, so no unread pipe can fill up and stall the server.
    if (! process.start (server, 0))
        return;

    const auto serving = [this] { return process.isRunning(); };
#endif
    const auto end = juce::Time::getMillisecondCounter() + 10000;

    while (juce::Time::getMillisecondCounter() < end && serving() && ! portFile.existsAsFile())
        juce::Thread::sleep (10);

    // A port file that never appeared loads as empty text, which gives port 0.
    port = portFile.loadFileAsString().trim().getIntValue();
}

HttpsFixture::~HttpsFixture()
{
    // The server goes first, as its routes and log lie in the folder.
    stop();
    folder.deleteRecursively();
}

void HttpsFixture::stop()
{
#ifdef _WIN32
    // kill -0 sends no signal and only tells whether the process still exists, so the 0 is printed
    // once the server is gone.
    if (serverId > 0)
        waitForScript (startScript ("kill " + juce::String (serverId) + " 2> /dev/null\n"
                                    "while kill -0 " + juce::String (serverId) + " 2> /dev/null; do sleep 0.02; done\n"
                                    "echo 0"),
                       10000);

    // Cleared so that the destructor, after an explicit stop(), does not signal an id that may by
    // then belong to another process.
    serverId = 0;
#else
    if (process.isRunning())
        process.kill();
#endif

    port = 0;
}

juce::String HttpsFixture::baseUrl() const
{
    return "https://" + serverHost() + ":" + juce::String (port);
}

qsOnline::OnlineConfig HttpsFixture::config() const
{
    qsOnline::OnlineConfig c;
    c.serviceBase = baseUrl();
    c.webHost = serverHost() + ":" + juce::String (port);
    c.caBundle = testCaBundle().getFullPathName();
    c.pingIntervalSeconds = 1;
    return c;
}

// Replaces the list of this path only; lists set for other paths stay in routes and are written
// out again with it. Needs a running fixture, since routes becomes an object only during a
// successful setup.
void HttpsFixture::answer (const juce::String& path, std::vector<Answer> answers)
{
    juce::Array<juce::var> list;

    for (const auto& a : answers)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("status", a.status);
        o->setProperty ("body", a.body);
        auto* headers = new juce::DynamicObject();

        for (const auto& key : a.headers.getAllKeys())
            headers->setProperty (key, a.headers[key]);

        o->setProperty ("headers", juce::var (headers));

        // Keys are written only for fields that were set. The length counts from 0 up, because 0
        // is a length that can be announced and -1 stands for none.
        if (a.repeatTo > 0) o->setProperty ("repeat", a.repeatTo);
        if (a.delaySeconds > 0) o->setProperty ("delay", a.delaySeconds);
        if (a.trickleBytesPerSecond > 0) o->setProperty ("trickle", a.trickleBytesPerSecond);
        if (a.redirectTo.isNotEmpty()) o->setProperty ("redirect", a.redirectTo);
        if (a.announcedLength >= 0) o->setProperty ("length", a.announcedLength);

        list.add (juce::var (o));
    }

    routes.getDynamicObject()->setProperty (path, list);
    writeRoutes();
}

void HttpsFixture::writeRoutes()
{
    auto* o = new juce::DynamicObject();
    // Grows with each write, so even an unchanged table gives a different file: the constructor
    // writes 1, the first answer() 2.
    o->setProperty ("generation", ++generation);
    o->setProperty ("routes", routes);
    const auto temp = routesFile.getSiblingFile ("routes.json.tmp");
    temp.replaceWithText (juce::JSON::toString (juce::var (o), true));
    // In one step where the system can: a request meanwhile finds the old routes or the new ones, never no file.
    if (! temp.replaceFileIn (routesFile))
        temp.moveFileTo (routesFile);
}

std::vector<LoggedRequest> HttpsFixture::requests() const
{
    std::vector<LoggedRequest> list;
    juce::StringArray lines;
    lines.addLines (logFile.loadFileAsString());

    for (const auto& line : lines)
    {
        const auto entry = juce::JSON::parse (line);

        // A line caught half written parses to no object and is left out; a later call reads it
        // whole.
        if (! entry.isObject())
            continue;

        LoggedRequest r;
        r.method = entry["method"].toString();
        r.path = entry["path"].toString();
        r.body = entry["body"].toString();

        // StringPairArray ignores case in its keys by default, so a test may look up
        // "content-type" for "Content-Type".
        if (auto* headers = entry["headers"].getDynamicObject())
            for (const auto& p : headers->getProperties())
                r.headers.set (p.name.toString(), p.value.toString());

        list.push_back (r);
    }

    return list;
}

std::vector<LoggedRequest> HttpsFixture::requestsTo (const juce::String& path) const
{
    std::vector<LoggedRequest> list;

    for (auto& r : requests())
        if (r.path == path)
            list.push_back (r);

    return list;
}

bool HttpsFixture::waitForRequests (const juce::String& path, int count, int timeoutMs) const
{
    // Counts from the start of the log, not from this call: after two earlier requests, waiting
    // for the next one takes a count of 3.
    return pumpUntil ([&] { return (int) requestsTo (path).size() >= count; }, timeoutMs);
}
}
