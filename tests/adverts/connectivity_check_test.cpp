// The connectivity check against a real HTTP server on 127.0.0.1, and the
// address and marker rules with canned replies.
#include "adverts/connectivity_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "adverts/yard_server.h"
#include "platform/curl/curl_http_client.h"
#include "platform/services/scripted_http_client.h"

namespace shunter {
namespace {

using State = ConnectivityCheck::State;
using namespace std::chrono_literals;
using testing::refusingAddress;
using testing::YardServer;

constexpr const char* Marker = "YardIsUp";

// Starts from the check's own options, so everything but the time-out, such as the cap on the
// body, is what the check asks for itself.
HttpClientOptions quick() {
    HttpClientOptions o = ConnectivityCheck::clientOptions();
    o.timeoutMilliseconds = 400;  // the server that never answers is given up quickly
    return o;
}

// Polls once a "frame" as a routine would, far beyond any time-out.
State pollUntilFinished(ConnectivityCheck& check) {
    // The frame limit turns a hang into a failure: after 2000 sleeps of 5 ms, at least 10 seconds,
    // the state as it stands goes to the caller's comparison.
    for (int frame = 0; frame < 2000 && !check.finished(); ++frame) std::this_thread::sleep_for(5ms);
    return check.poll();
}

struct ServerCase {
    const char* what;
    // The raw text of the reply, status line included, so that a case can also send something that
    // is not HTTP.
    std::string rawReply;
    bool answers;
    State expected;
};

TEST(ConnectivityCheck, JudgesTheServersReply) {
    // Together the rows pin an exact comparison that forgives only a line end after the marker:
    // the doubled marker would pass a test for a prefix, and the 404 would pass a test that looked
    // at the body alone.
    const ServerCase cases[] = {
        {"the marker", YardServer::reply(200, Marker), true, State::Connected},
        {"the marker and a line end", YardServer::reply(200, std::string(Marker) + "\n"), true, State::Connected},
        {"the marker and a network line end", YardServer::reply(200, std::string(Marker) + "\r\n"), true,
         State::Connected},
        {"another text", YardServer::reply(200, "YardIsDown"), true, State::NotConnected},
        {"the marker in other letters", YardServer::reply(200, "yardisup"), true, State::NotConnected},
        {"the marker twice", YardServer::reply(200, std::string(Marker) + Marker), true, State::NotConnected},
        {"an empty body", YardServer::reply(200, ""), true, State::NotConnected},
        {"a 404 that holds the marker", YardServer::reply(404, Marker), true, State::NotConnected},
        {"a 500", YardServer::reply(500, "oops"), true, State::NotConnected},
        {"a body over the cap", YardServer::reply(200, std::string(4000, 'Y')), true, State::NotConnected},
        {"no HTTP at all", "YardIsUp\r\n\r\n", true, State::NotConnected},
        {"silence", "", false, State::NotConnected},
    };
    for (const ServerCase& c : cases) {
        // A new server for each case keeps the request count below per case. The check holds a
        // pointer to the client, so the client is declared first and destroyed after it.
        YardServer server(c.rawReply, c.answers);
        CurlHttpClient client(quick());
        ConnectivityCheck check(&client, server.address(), Marker);
        check.start();
        EXPECT_EQ(pollUntilFinished(check), c.expected) << c.what;
        // One request even where the reply is bad or never comes: a failed check does not try
        // again by itself.
        EXPECT_EQ(server.requestsRead(), 1) << c.what;
        // Compares two truths, so it fails both when a failure gives no reason and when a success
        // leaves one behind.
        EXPECT_EQ(check.reason().empty(), c.expected == State::Connected) << c.what;
    }
}

TEST(ConnectivityCheck, ARefusedConnectionIsNotConnected) {
    CurlHttpClient client(quick());
    ConnectivityCheck check(&client, refusingAddress(), Marker);
    check.start();
    EXPECT_EQ(pollUntilFinished(check), State::NotConnected);
    // No reply exists here to judge, so the reason has to come from the failed connection itself.
    EXPECT_FALSE(check.reason().empty());
}

TEST(ConnectivityCheck, PollingGoesOnWhileTheServerIsThinking) {
    YardServer server(YardServer::reply(200, Marker));
    // Shut before the check starts, or the reply could be in before the first poll and Pending
    // would never be seen.
    server.shutGate();
    HttpClientOptions patient = quick();
    // The loop below may sleep for 200 times 5 ms, a whole second; the 400 ms of quick() could run
    // out while the gate is still shut.
    patient.timeoutMilliseconds = 20000;
    CurlHttpClient client(patient);
    ConnectivityCheck check(&client, server.address(), Marker);
    check.start();
    // The server holds its answer until these polls have all come back; a
    // poll that waited for the reply could only end in a time-out.
    for (int i = 0; i < 200 && server.requestsRead() == 0; ++i) {
        // Either the request is still on its way or the server is holding the answer, so Pending
        // is the one right state.
        ASSERT_EQ(check.poll(), State::Pending);
        std::this_thread::sleep_for(5ms);
    }
    // Tells a request that arrived from a loop that merely ran out; the polls after it are meant
    // to run while the server has the request in hand.
    ASSERT_EQ(server.requestsRead(), 1);
    for (int frame = 0; frame < 20; ++frame) ASSERT_EQ(check.poll(), State::Pending);
    server.openGate();
    EXPECT_EQ(pollUntilFinished(check), State::Connected);
}

// A check started again, or another check of the same server, while one is on
// its way shares its request: scenes reloaded against a server that never
// answers start no more.
TEST(ConnectivityCheck, ChecksStartedWhileOneIsOnItsWayShareIt) {
    YardServer server(YardServer::reply(200, Marker));
    server.shutGate();
    CurlHttpClient client(quick());
    ConnectivityCheck check(&client, server.address(), Marker);
    check.start();
    // The second start on the same check must neither send a second request nor lose the first.
    check.start();
    ConnectivityCheck another(&client, server.address(), Marker);
    another.start();
    // Both are looked at while the gate is shut: the check that joined late waits like the one
    // that sent the request.
    EXPECT_EQ(check.poll(), State::Pending);
    EXPECT_EQ(another.poll(), State::Pending);
    server.openGate();
    EXPECT_EQ(pollUntilFinished(check), State::Connected);
    EXPECT_EQ(pollUntilFinished(another), State::Connected);
    // Three starts on two checks, yet one request read; both verdicts came from the same reply.
    EXPECT_EQ(server.requestsRead(), 1);
    // Once the answer is in, a new check asks again.
    ConnectivityCheck later(&client, server.address(), Marker);
    later.start();
    EXPECT_EQ(pollUntilFinished(later), State::Connected);
    // The count goes from 1 to 2, so an answer is shared only while it is awaited and is not kept
    // for later checks.
    EXPECT_EQ(server.requestsRead(), 2);
}

// Another server serving the marker says nothing about the game's own: a
// redirect there, or round and round on the same one, is no connection.
TEST(ConnectivityCheck, ARedirectAwayOrInALoopIsNotConnected) {
    // Serves a reply that would pass, so a client that followed the redirect would end up
    // Connected and fail the test.
    YardServer other(YardServer::reply(200, Marker));
    const std::string redirect = "HTTP/1.1 302 Found\r\nLocation: ";
    const std::string rest = "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    YardServer away(redirect + other.address() + "/iConnect.txt" + rest);
    // The Location has no host, so it leads back to this server and to the very path the check
    // asks for; following it would bring the same redirect again.
    YardServer loop(redirect + "/iConnect.txt" + rest);
    for (const YardServer* server : {&away, &loop}) {
        HttpClientOptions patient = quick();
        // Long enough that the verdict has to come from the redirect; with a short time-out, going
        // round the loop until time ran out would look the same.
        patient.timeoutMilliseconds = 20000;
        CurlHttpClient client(patient);
        ConnectivityCheck check(&client, server->address(), Marker);
        check.start();
        EXPECT_EQ(pollUntilFinished(check), State::NotConnected);
        // Ties the verdict to its cause, since NotConnected alone would also fit a failed
        // connection.
        EXPECT_NE(check.reason().find("redirect"), std::string::npos) << check.reason();
    }
    // The reason is only text; this count shows that the other server was never asked.
    EXPECT_EQ(other.requestsRead(), 0);
}

struct AddressCase {
    const char* server;
    const char* marker;
    const char* expectedUrl;  // empty: no request at all
};

TEST(ConnectivityCheck, AsksOnlyAWebServerWithAMarker) {
    // Slashes at the end are dropped before the file name is added while a path stays, so
    // "/games//" becomes "/games/iConnect.txt". Another scheme, no scheme, a query or an empty
    // marker means no request.
    const AddressCase cases[] = {
        {"http://yard.example", Marker, "http://yard.example/iConnect.txt"},
        {"https://yard.example/", Marker, "https://yard.example/iConnect.txt"},
        {"https://yard.example/games//", Marker, "https://yard.example/games/iConnect.txt"},
        {"", Marker, ""},
        {"ftp://yard.example", Marker, ""},
        {"yard.example", Marker, ""},
        {"http://yard.example/?q=1", Marker, ""},
        {"http://yard.example", "", ""},
    };
    for (const AddressCase& c : cases) {
        ScriptedHttpClient client;
        // The reply repeats the case's own marker, so any request sent would succeed. With an
        // empty marker even an empty body would match, which is why that case must be turned down
        // before asking.
        client.setDefaultReply({200, c.marker, false, {}});
        ConnectivityCheck check(&client, c.server, c.marker);
        // Before start() even an unusable address gives Idle: the verdict on it belongs to the
        // start, not to the constructor.
        EXPECT_EQ(check.poll(), State::Idle) << c.server;
        check.start();
        std::string expected = c.expectedUrl;
        if (expected.empty()) {
            EXPECT_TRUE(client.requestedUrls().empty()) << c.server;
            EXPECT_EQ(check.poll(), State::NotConnected) << c.server;
        } else {
            // Comparing the whole list pins the address and also that it was asked for just once.
            EXPECT_EQ(client.requestedUrls(), std::vector<std::string>{expected}) << c.server;
            EXPECT_EQ(check.poll(), State::Connected) << c.server;
        }
    }
}

TEST(ConnectivityCheck, WithoutAClientOrAtAllItIsNotConnectedAtOnce) {
    ConnectivityCheck noClient(nullptr, "http://yard.example", Marker);
    noClient.start();
    // The first poll after the start already has the verdict, so a caller that waits for the end
    // does not wait at all.
    EXPECT_EQ(noClient.poll(), State::NotConnected);
    ConnectivityCheck nothing;
    nothing.start();
    EXPECT_EQ(nothing.poll(), State::NotConnected);
}

TEST(ConnectivityCheck, TheVerdictStaysOnceGiven) {
    ScriptedHttpClient client;
    // Held before the start, so that the Pending state can be seen before the reply is let
    // through.
    client.hold(true);
    client.setDefaultReply({200, Marker, false, {}});
    ConnectivityCheck check(&client, "http://yard.example", Marker);
    check.start();
    EXPECT_EQ(check.poll(), State::Pending);
    client.release();
    // Polled more than once because reading the verdict must not use it up or start the check
    // over.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(check.poll(), State::Connected);
    EXPECT_TRUE(check.connected());
}

}  // namespace
}  // namespace shunter
