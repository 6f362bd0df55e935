#include "support/HttpsFixture.h"

#include <juce_events/juce_events.h>

#ifndef GLIMMERKNOLL_HTTPS_FIXTURE_SCRIPT
 #error "the tests need the path of https_fixture.py"
#endif

namespace juce
{
// The framework's own one-message step (the modal loops that wrap it are switched off in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace testhttps
{
namespace
{
bool run (const juce::StringArray& argv)
{
    juce::ChildProcess child;

    if (! child.start (argv, juce::ChildProcess::wantStdErr | juce::ChildProcess::wantStdOut))
        return false;

    child.readAllProcessOutput();
    return child.waitForProcessToFinish (30000) && child.getExitCode() == 0;
}

struct Certificates
{
    juce::File folder;
    bool ok = false;

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
};

bool makeCa (const Certificates& c, const juce::String& name)
{
    return run ({ "openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                  "-days", "1", "-subj", "/CN=GLIMMERKNOLL " + name, "-keyout", c.file (name + ".key").getFullPathName(),
                  "-out", c.file (name + ".pem").getFullPathName() });
}

bool makeLeaf (const Certificates& c, const juce::String& name, const juce::String& ca, const juce::String& altNames)
{
    const auto ext = c.file (name + ".ext");
    ext.replaceWithText ("subjectAltName=" + altNames + "\nbasicConstraints=CA:FALSE\n");

    return run ({ "openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                  "-subj", "/CN=" + name, "-keyout", c.file (name + ".key").getFullPathName(),
                  "-out", c.file (name + ".csr").getFullPathName() })
        && run ({ "openssl", "x509", "-req", "-in", c.file (name + ".csr").getFullPathName(),
                  "-CA", c.file (ca + ".pem").getFullPathName(), "-CAkey", c.file (ca + ".key").getFullPathName(),
                  "-CAcreateserial", "-days", "1", "-extfile", ext.getFullPathName(),
                  "-out", c.file (name + ".pem").getFullPathName() });
}

const Certificates& certificates()
{
    static const Certificates made = []
    {
        Certificates c;
        c.folder = juce::File::createTempFile ("gk-certs");
        c.folder.createDirectory();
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

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return condition();

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }

    return true;
}

void pumpFor (int ms)
{
    pumpUntil ([] { return false; }, ms);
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
    writeRoutes();

    const auto portFile = folder.getChildFile ("port.txt");
    const auto name = leafName (leaf);

    if (! process.start (juce::StringArray { pythonProgram(), GLIMMERKNOLL_HTTPS_FIXTURE_SCRIPT,
                                             "--cert", certs.file (name + ".pem").getFullPathName(),
                                             "--key", certs.file (name + ".key").getFullPathName(),
                                             "--routes", routesFile.getFullPathName(),
                                             "--log", logFile.getFullPathName(),
                                             "--port-file", portFile.getFullPathName() },
                         0))
        return;

    const auto end = juce::Time::getMillisecondCounter() + 10000;

    while (juce::Time::getMillisecondCounter() < end && process.isRunning() && ! portFile.existsAsFile())
        juce::Thread::sleep (10);

    port = portFile.loadFileAsString().trim().getIntValue();
}

HttpsFixture::~HttpsFixture()
{
    stop();
    folder.deleteRecursively();
}

void HttpsFixture::stop()
{
    if (process.isRunning())
        process.kill();

    port = 0;
}

juce::String HttpsFixture::baseUrl() const
{
    return "https://127.0.0.1:" + juce::String (port);
}

qsOnline::OnlineConfig HttpsFixture::config() const
{
    qsOnline::OnlineConfig c;
    c.serviceBase = baseUrl();
    c.webHost = "127.0.0.1:" + juce::String (port);
    c.caBundle = testCaBundle().getFullPathName();
    c.pingIntervalSeconds = 1;
    return c;
}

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
    o->setProperty ("generation", ++generation);
    o->setProperty ("routes", routes);
    const auto temp = routesFile.getSiblingFile ("routes.json.tmp");
    temp.replaceWithText (juce::JSON::toString (juce::var (o), true));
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

        if (! entry.isObject())
            continue;

        LoggedRequest r;
        r.method = entry["method"].toString();
        r.path = entry["path"].toString();
        r.body = entry["body"].toString();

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
    return pumpUntil ([&] { return (int) requestsTo (path).size() >= count; }, timeoutMs);
}
}
