// Start-up of the SDK against a real server on loopback: download, backup, parse, metadata.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "plover/configuration_parser.h"
#include "plover_fixture.h"

using namespace plover;
using namespace plover_test;
using brindle::Log;

namespace {

// Puts a local content server behind the SDK. The framework makes a new fixture for each test, so
// files and hit counts do not carry over from one test to the next.
class StartUpTest : public PloverTest {
protected:
    ContentServer server;
    void SetUp() override {
        // The base set-up runs first, and only then is the SDK pointed at the server, so the
        // server's address is the one in force when a test starts.
        PloverTest::SetUp();
        UseServer(server);
    }
};

TEST_F(StartUpTest, AValidDownloadIsBackedUpExactlyAsItCame) {
    // Odd spacing and member order: the backup must be the text, not a re-serialisation.
    const std::string text =
        "{ \"meta\": [ {\"key\":\"k\",\"value\":\"v\"} ],\n  \"app_id\": \"abc\", \"config_ts\": \"1\","
        " \"adn_ts\": \"2\", \"cdn_ts\": \"3\", \"meta_ts\": \"4\" }";
    server.Put(ContentServer::ConfigPath(), text);
    bool initializedWhenRaised = false;
    // The handler records the state at the moment the event is raised; a check after Start would
    // not show which of the two came first. The connection is declared after the flag it writes
    // to, so it is destroyed before it.
    brindle::ScopedConnection c = Plover::OnInitializationCompleted().Connect(
        [&](bool) { initializedWhenRaised = Plover::Initialized(); });
    EXPECT_EQ(Start(), true);
    EXPECT_TRUE(initializedWhenRaised) << "Initialized is set before the callback runs";
    EXPECT_EQ(Backup(), text);
    EXPECT_EQ(Plover::AppKey(), "abc");
    // The timestamps are text in the document and numbers in the configuration: meta_ts "4"
    // becomes 4.
    EXPECT_EQ(Plover::configuration().MetadataTimestamp, 4);
    EXPECT_TRUE(Log::Contains("<color=white>plover</color>: Downloading from: " + server.Base() +
                              ContentServer::ConfigPath()));
    EXPECT_TRUE(Log::Contains("<color=white>plover</color>: successfully initialized"));
    EXPECT_TRUE(PloverAdsManager::Initialized());
}

TEST_F(StartUpTest, UnreadableJsonFailsEvenWithAGoodBackupAndLeavesItAlone) {
    const std::string good = Document().dump();
    SetBackup(good);
    // The document is cut off after a key. An answer did arrive, so this counts as a bad
    // configuration and not as a failed download, and the good backup is deliberately not used.
    server.Put(ContentServer::ConfigPath(), "{\"app_id\": ");
    EXPECT_EQ(Start(), false);
    EXPECT_EQ(Backup(), good);
    EXPECT_FALSE(Plover::Initialized());
    EXPECT_FALSE(Log::Contains("trying to reach a backup"));
    EXPECT_TRUE(Log::Contains("couldn't download any config. default behaviour is enabled."));
}

TEST_F(StartUpTest, OfflineWithABackupStartsFromItWithoutRewritingIt) {
    // The show_type entry marks the backup: finding it after the start proves that the
    // configuration came from there.
    const std::string good = Document(nullptr, Meta({{"show_type", "1"}})).dump();
    SetBackup(good);
    // A reply with an error status counts as no download, whatever its body holds, so this takes
    // the path to the backup.
    server.Put(ContentServer::ConfigPath(), "gone", 503);
    EXPECT_EQ(Start(), true);
    EXPECT_TRUE(Log::Contains("error occurred while downloading: HTTP status 503"));
    EXPECT_TRUE(Log::Contains("Couldn't download config file, trying to reach a backup"));
    EXPECT_EQ(Backup(), good);
    EXPECT_TRUE(Plover::HasMetadataKey("show_type"));
    EXPECT_TRUE(Plover::IsAdTypeSupported("video"));
}

// With neither a download nor a backup the start fails, yet the outcome is still reported and the
// advert adapters still start. Lookups then answer with false or the empty network instead of
// failing.
TEST_F(StartUpTest, OfflineFirstLaunchFailsAndAdvertsTakeTheDefaultPath) {
    server.Drop(ContentServer::ConfigPath());
    EXPECT_EQ(Start(), false);
    EXPECT_EQ(Backup(), "<none>");
    EXPECT_FALSE(Plover::Initialized());
    EXPECT_FALSE(PloverAdsManager::Initialized());
    EXPECT_TRUE(Ads::AdsManager::Initialized()) << "the adapters start whatever the outcome";
    EXPECT_TRUE(Log::Contains("plover plugin is not initialized! Call Plover.Initialize first."));
    EXPECT_FALSE(Plover::IsAdTypeSupported("interstitial"));
    EXPECT_EQ(Plover::NextAdNetworkForType("interstitial"), AdsNetworks::SupportedAdsNetwork{});
}

TEST_F(StartUpTest, NoServerAddressAtAllStartsFromTheBackupAndSaysWhy) {
    // Replaces the addresses that SetUp took from the server. The missing address is handled like
    // a failed download, with its own cause in the log and the backup used in the same way.
    PloverSettings::SetAddresses("", "", "");
    SetBackup(Document().dump());
    EXPECT_EQ(Start(), true);
    EXPECT_TRUE(Log::Contains("error occurred while downloading: no server address is set"));
}

TEST_F(StartUpTest, ANonNumericWeightFailsTheParse) {
    // The bad weight sits between two good entries, which shows that reading stops at the first
    // error and does not skip over it: only "a" is kept and the valid "c" is never reached.
    auto networks = nlohmann::json::array({{{"network_id", "1"},
                                            {"type_id", "1"},
                                            {"network_iid", "a"},
                                            {"type_iid", "interstitial"},
                                            {"weight", "3"}},
                                           {{"network_id", "2"},
                                            {"type_id", "1"},
                                            {"network_iid", "b"},
                                            {"type_iid", "interstitial"},
                                            {"weight", "heavy"}},
                                           {{"network_id", "3"},
                                            {"type_id", "1"},
                                            {"network_iid", "c"},
                                            {"type_iid", "interstitial"},
                                            {"weight", "1"}}});
    server.Put(ContentServer::ConfigPath(), Document(networks, Meta({{"k", "v"}})).dump());
    EXPECT_EQ(Start(), false);
    EXPECT_FALSE(Plover::Initialized());
    EXPECT_TRUE(Log::Contains("ads network parser error: weight: 'heavy' is not a number"));
    EXPECT_TRUE(Log::Contains("couldn't parse configuration json object!"));
    EXPECT_EQ(Plover::configuration().AdsNetworks.size(), 1u) << "the networks read so far stay";
    EXPECT_FALSE(Plover::HasMetadataKey("k")) << "metadata is not read after the failure";
    EXPECT_EQ(Plover::GetMetadataValueRaw("k"), std::nullopt);
    // The content manager depends on a start that succeeded, so it must not report ready after a
    // failed parse, even though part of the configuration was filled in.
    EXPECT_FALSE(Plover::IsContentManagerReady());
}

TEST_F(StartUpTest, DebugModeTakesTheUrlAsItIs) {
    server.Put("/elsewhere/custom.json", Document().dump());
    // In debug mode the first argument is a complete URL. The hit counts below show that the usual
    // configuration path is not added to it or requested as well.
    EXPECT_EQ(Start(true, server.Base() + "/elsewhere/custom.json"), true);
    EXPECT_EQ(server.Hits("/elsewhere/custom.json"), 1);
    EXPECT_EQ(server.Hits(ContentServer::ConfigPath()), 0);
    EXPECT_TRUE(Plover::DebugMode());
}

// ---- the network as the outside world ------------------------------------------------------

std::string Nested(int depth) {
    // Nested(3) gives {"meta":[[[]]]}. The brackets always balance, so the text is valid JSON and
    // can be refused only for its depth.
    return "{\"meta\":" + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}";
}

// Separates two kinds of fault. When no usable answer arrives, because of an error status or a
// body over the limit, the backup is used and the start succeeds. When a body arrives but cannot
// be read as a configuration, the start fails without trying the backup.
TEST_F(StartUpTest, ServerFaultsLeaveTheGameOnTheBackupWithTheCauseInTheLog) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string logged;
        bool backupTried;
        // The limit is 1 MiB unless a case sets its own. The deeply nested document is about
        // 20,000 bytes, far below it, so depth and not size is what stops it. The oversized case
        // lowers the limit to 1024 and sends more than 4096 bytes.
        size_t cap = 1024 * 1024;
    };
    const std::string path = ContentServer::ConfigPath();
    const Case cases[] = {
        {"404", [&] { server.Put(path, "missing", 404); }, "HTTP status 404", true},
        {"500", [&] { server.Put(path, "boom", 500); }, "HTTP status 500", true},
        {"larger than the cap", [&] { server.Put(path, std::string(4096, ' ') + Document().dump()); },
         "larger than the limit of 1024 bytes", true, 1024},
        {"invalid UTF-8", [&] { server.Put(path, "{\"app_id\": \"\xff\xfe\"}"); }, "invalid string", false},
        {"nested ten thousand deep", [&] { server.Put(path, Nested(10000)); }, "nested deeper than", false},
        {"not an object", [&] { server.Put(path, "[1, 2, 3]"); }, "the document is not a JSON object", false},
        {"a member of the wrong kind", [&] { server.Put(path, "{\"networks\": {\"a\": 1}}"); },
         "member 'networks' must be an array", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = Document().dump();
        Relaunch();
        // The HTTP limits are handed over when an engine is made, so each case builds its own
        // engine and then stores the backup for it.
        brindle::HttpSettings small;
        small.maxBodyBytes = c.cap;
        NewEngine(small);
        SetBackup(good);
        // Cleared for each case, so a message from the case before cannot satisfy the checks on
        // the log.
        Log::ClearCapture();
        c.arrange();
        std::optional<bool> outcome = Start();
        ASSERT_TRUE(outcome.has_value()) << "start-up always ends";
        // A good backup is present in each case, so trying it and succeeding go together, and one
        // flag serves for both expectations.
        EXPECT_EQ(*outcome, c.backupTried) << "only a missing answer falls back to the backup";
        EXPECT_TRUE(Log::Contains(c.logged));
        EXPECT_EQ(Log::Contains("trying to reach a backup"), c.backupTried);
        EXPECT_EQ(Backup(), good);
        EXPECT_TRUE(Ads::AdsManager::Initialized()) << "adverts are playable either way";
    }
}

TEST_F(StartUpTest, RefusedHangingAndLoopingServersEndTheStartUp) {
    // A port nobody listens on: bind one, take its number, close it.
    int refusedPort = 0;
    {
        // The address is zeroed, so the port is 0 and the system picks a free one on bind;
        // getsockname then tells which. The socket never listens, and once it is closed a
        // connection to that port is refused.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        refusedPort = ntohs(addr.sin_port);
        ::close(fd);
    }
    // Short time-outs keep the test quick. The hanging file waits 4 seconds, longer than both the
    // stall limit of 1 and the total limit of 2, so the client gives up before the answer comes.
    brindle::HttpSettings quick;
    quick.stallTimeoutSeconds = 1;
    quick.totalTimeoutSeconds = 2;
    ContentServer::File loop;
    // The file redirects to its own path, so the chain has no end and only the client's limit on
    // redirects can stop it.
    loop.redirect = "/loop/config.json";
    server.Put("/loop/config.json", loop);
    ContentServer::File hang;
    hang.body = "{}";
    hang.delayMs = 4000;
    server.Put("/hang/config.json", hang);
    struct Case {
        const char* name;
        std::string url;
        std::string logged;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(refusedPort) + "/config.json", "connect"},
        {"redirect loop", server.Base() + "/loop/config.json", "redirects followed"},
        {"never answers", server.Base() + "/hang/config.json", "too slow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        NewEngine(quick);
        SetBackup(Document().dump());
        Log::ClearCapture();
        std::optional<bool> outcome;
        // Connected before Initialize so that the outcome cannot be missed. The handler writes to
        // the local above, which is declared first and therefore outlives the connection.
        brindle::ScopedConnection conn =
            Plover::OnInitializationCompleted().Connect([&](bool ok) { outcome = ok; });
        // Debug mode lets each case give its full URL, which the refused port needs since it does
        // not belong to the content server.
        Plover::Initialize(c.url, true);
        ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }, 8)) << "the platform's time-outs end it";
        EXPECT_TRUE(*outcome) << "from the backup";
        EXPECT_TRUE(Log::Contains(c.logged));
        EXPECT_TRUE(Log::Contains("Couldn't download config file, trying to reach a backup"));
    }
}

// ---- parsing -------------------------------------------------------------------------------

TEST(ConfigurationParserTest, AFailureKeepsWhatWasReadBefore) {
    Config::ConfigurationJson doc;
    doc.app_id = "key";
    doc.config_ts = "1";
    doc.adn_ts = "x";
    doc.cdn_ts = "3";
    doc.meta_ts = "4";
    Config::Configuration c;
    EXPECT_FALSE(Config::ConfigurationParser::Parse(doc, c));
    EXPECT_EQ(c.ApplicationKey, "key");
    EXPECT_EQ(c.ConfigurationTimestamp, 1);
    EXPECT_EQ(c.ContentTimestamp, 0);
    EXPECT_TRUE(Log::Contains("timestamps parser error: adn_ts: 'x' is not a number"));
}

// Content is more lenient than networks: a malformed number ends the reading of its own entry
// only, the entry stays in the list with what was set so far, and the parse as a whole succeeds.
TEST(ConfigurationParserTest, ANonNumericContentLimitAffectsOnlyThatEntry) {
    Config::ConfigurationJson doc;
    doc.config_ts = doc.adn_ts = doc.cdn_ts = doc.meta_ts = "0";
    // Entry "a" fails at its limit, "many", after its end date was set. Entry "b" leaves out two
    // of its numbers, which is no error, so reading goes on to its file timestamp of 9. Entry "c"
    // fails at its end date, "x".
    doc.content = std::vector<Config::ContentJson>{
        {"a", "image", "a.png", "1700000000", "many", "https://a", "5", "6"},
        {"b", "video", "b.mp4", std::nullopt, "3", "https://b", std::nullopt, "9"},
        {"c", "Video", "c", "x", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    doc.meta = std::vector<Config::MetaJson>{{"k", std::nullopt}};
    Config::Configuration c;
    ASSERT_TRUE(Config::ConfigurationParser::Parse(doc, c));
    ASSERT_TRUE(c.Content);
    ASSERT_EQ(c.Content->size(), 3u);
    const auto& a = (*c.Content)[0];
    EXPECT_EQ(a.ValidTo, 1700000000) << "set before the failing member";
    EXPECT_EQ(a.Limit, 0);
    EXPECT_EQ(a.MetaTimestamp, 0) << "members after the failure stay 0";
    EXPECT_EQ(a.FileTimestamp, 0);
    EXPECT_EQ(a.Type, Config::ContentType::Image);
    const auto& b = (*c.Content)[1];
    EXPECT_EQ(b.Limit, 3);
    EXPECT_EQ(b.FileTimestamp, 9);
    EXPECT_EQ(b.Type, Config::ContentType::Video);
    EXPECT_EQ((*c.Content)[2].Type, Config::ContentType::Unknown) << "type names are case-sensitive";
    // One line each for "a" and "c". Absent numbers, as in "b", are not logged.
    EXPECT_EQ(Log::Count("content parse error: "), 2);
    ASSERT_TRUE(c.Metadata);
    // The entry has a key but no value and is still kept, which is why HasMetadataKey can be true
    // where there is no value to read.
    EXPECT_EQ(c.Metadata->size(), 1u);
}

TEST(ConfigurationParserTest, NumbersAreDecimalTextOfTheirWidth) {
    struct Case {
        const char* text;
        bool ok32;
        int32_t value32;
    };
    // Surrounding spaces and a leading plus are accepted, but the whole text must be one decimal
    // number, so "12abc", "0x10" and "1.5" fail. 2147483648 is one more than the largest 32-bit
    // signed value; the 64-bit parser below accepts it.
    const Case cases[] = {
        {"42", true, 42}, {" 7 ", true, 7},         {"+5", true, 5},
        {"-3", true, -3}, {"2147483648", false, 0}, {"1.5", false, 0},
        {"", false, 0},   {"0x10", false, 0},       {"12abc", false, 0},
    };
    for (const Case& c : cases) {
        int32_t v = 0;
        std::string error;
        EXPECT_EQ(Config::ConfigurationParser::ParseInt32(std::string(c.text), "n", v, error), c.ok32)
            << c.text;
        // The value is compared only after a successful parse; the zeros in the failing rows are
        // just placeholders.
        if (c.ok32) EXPECT_EQ(v, c.value32) << c.text;
    }
    int64_t big = 0;
    std::string error;
    EXPECT_TRUE(Config::ConfigurationParser::ParseInt64(std::string("2147483648"), "n", big, error));
    EXPECT_EQ(big, 2147483648LL);
    double w = 0;
    EXPECT_TRUE(Config::ConfigurationParser::ParseDouble(std::string("0.25"), "w", w, error));
    EXPECT_DOUBLE_EQ(w, 0.25);
    // Standard C number parsing accepts "nan", so the parser has to refuse it explicitly. As a
    // weight it would make every comparison with the total false.
    EXPECT_FALSE(Config::ConfigurationParser::ParseDouble(std::string("nan"), "w", w, error));
    int32_t unset = 0;
    // A missing value is an error at this level and has its own message, which names the field
    // given as the second argument.
    EXPECT_FALSE(Config::ConfigurationParser::ParseInt32(std::nullopt, "n", unset, error));
    EXPECT_EQ(error, "n is missing");
}

// ---- metadata ------------------------------------------------------------------------------

class MetadataTest : public StartUpTest {};

TEST_F(MetadataTest, SetMetadataValueReplacesOrAppends) {
    server.Put(ContentServer::ConfigPath(),
               Document(nullptr, Meta({{"a", "1"}, {"b", "2"}, {"a", "3"}})).dump());
    ASSERT_EQ(Start(), true);
    Plover::SetMetadataValue("a", "10");
    Plover::SetMetadataValue("c", "30");
    const auto& meta = *Plover::configuration().Metadata;
    ASSERT_EQ(meta.size(), 4u);
    EXPECT_EQ(meta[0].Value, "10") << "the first entry of the key";
    EXPECT_EQ(meta[2].Value, "3");
    EXPECT_EQ(meta[3].Key, "c");
    EXPECT_EQ(Plover::GetMetadataValueRaw("c"), "30");
}

TEST_F(MetadataTest, SetMetadataValueWithoutAListDoesNothing) {
    // Nothing was put on the server and there is no backup, so the start fails and no metadata
    // list exists. Setting a value must not create one.
    EXPECT_EQ(Start(), false);
    Plover::SetMetadataValue("a", "1");
    EXPECT_FALSE(Plover::HasMetadataKey("a"));
    EXPECT_FALSE(Plover::configuration().Metadata.has_value());
}

TEST_F(MetadataTest, IntegersReadWithTheirDefaultWhenAbsentOrMalformed) {
    auto meta = Meta({{"empty", ""}, {"word", "soon"}, {"good", "45"}, {"Good", "9"}});
    // This entry has no "value" member at all, unlike "empty", whose value is present but has no
    // characters. The two are treated differently below.
    meta.push_back({{"key", "novalue"}});
    server.Put(ContentServer::ConfigPath(), Document(nullptr, meta).dump());
    ASSERT_EQ(Start(), true);
    struct Case {
        const char* key;
        int32_t expected;
        bool conversionError;
    };
    // A value that is present but not a number gives the default and logs a conversion error. An
    // absent key or value gives the default silently. "good" and "Good" are separate keys, since
    // case matters.
    const Case cases[] = {
        {"empty", 60, true}, {"word", 60, true},     {"good", 45, false},
        {"Good", 9, false},  {"missing", 60, false}, {"novalue", 60, false},
    };
    for (const Case& c : cases) {
        // Cleared for each key, because the next check needs to know whether this one read logged
        // an error.
        Log::ClearCapture();
        EXPECT_EQ(Plover::GetMetadataValue<int32_t>(c.key, 60), c.expected) << c.key;
        EXPECT_EQ(Log::Contains("GetMetadataValue converting error: "), c.conversionError) << c.key;
    }
    EXPECT_TRUE(Plover::HasMetadataKey("novalue")) << "a key without value is still there";
    EXPECT_FALSE(Plover::HasMetadataKey("GOOD"));
}

TEST_F(MetadataTest, TheLoggerSwitchesSilenceTheirLevel) {
    Plover::SetEnableInfoLogs(false);
    // The unfinished document makes the start fail, so one run would log both an info line and a
    // failure line. Only the info line is silenced, which shows that the two switches are
    // separate.
    server.Put(ContentServer::ConfigPath(), "{");
    EXPECT_EQ(Start(), false);
    EXPECT_FALSE(Log::Contains("Downloading from: "));
    EXPECT_TRUE(Log::Contains("couldn't download any config"));
    Log::ClearCapture();
    // Cross promotion is not available after the failed start, so each GetPromoData call has an
    // error to log. The same call is made with the switch off and then on, so only the switch can
    // explain the difference.
    Plover::SetEnableErrorLogs(false);
    Plover::GetPromoData();
    EXPECT_FALSE(Log::Contains("Couldn't access CrossPromoManager"));
    Plover::SetEnableErrorLogs(true);
    Plover::GetPromoData();
    EXPECT_TRUE(
        Log::Contains("<color=white>plover</color>: Couldn't access CrossPromoManager, probably Plover is "
                      "not initialized!"));
}

// The first button is labelled as the privacy policy and the second "Ok", so the dialog's Yes
// opens the page and its No is the plain agreement. They are logged as 0 and 1.
TEST_F(MetadataTest, TheConsentDialogOpensThePrivacyPageFromItsFirstButton) {
    EXPECT_TRUE(Plover::ShowGdprWindow());
    auto* dialog = rec->dialog;
    ASSERT_TRUE(dialog->IsShowing());
    auto shown = rec->calls->Named("dialog", "Show");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].args.size(), 4u);
    EXPECT_EQ(shown[0].args[0], "Important");
    EXPECT_NE(shown[0].args[1].find("By pressing OK you agree"), std::string::npos);
    EXPECT_EQ(shown[0].args[2], "Privacy Policy");
    EXPECT_EQ(shown[0].args[3], "Ok");
    dialog->Press(brindle::DialogButton::Yes);
    EXPECT_TRUE(Log::Contains("OnDialogButton Pressed: 0"));
    ASSERT_EQ(sdk->links().opened().size(), 1u);
    EXPECT_EQ(sdk->links().opened()[0], "https://brindle-games.example/privacy");
    Plover::ShowGdprWindow();
    dialog->Press(brindle::DialogButton::No);
    EXPECT_TRUE(Log::Contains("OnDialogButton Pressed: 1"));
    // The list of opened links covers the whole test, so a count still at one means that the
    // second button opened nothing.
    EXPECT_EQ(sdk->links().opened().size(), 1u);
}

}  // namespace
