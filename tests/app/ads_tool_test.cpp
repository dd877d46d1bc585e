// `courtvale ads-tool`: the readable document it saves, and mail over SMTP submission against a
// loopback server started here (STARTTLS with a self-signed certificate the test trusts).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "support/run_command.h"

namespace fs = std::filesystem;

namespace {
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using ToolRun = CommandResult;  // stdout and stderr together

// The command goes through a shell: env is put in front as NAME=value and holds for this one run,
// and paths inside args need their own quotes.
ToolRun run(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + std::string(COURTVALE_BIN) + " ads-tool " + args + " 2>&1";
    return runCommand(cmd);
}

// Collects six bits for each character and emits a byte whenever eight are ready; bits is the
// number held beyond a full byte, hence the start at -8. For "TW", T is 19 and leaves bits at -2;
// W is 22, making val 19 * 64 + 22 = 1238 and bits 4, and 1238 >> 4 = 77 is the letter M. Line
// breaks and padding are not in the table and are skipped.
std::string base64Decode(const std::string& in) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -8;
    for (char c : in) {
        size_t pos = chars.find(c);
        if (pos == std::string::npos) continue;
        val = (val << 6) + int(pos);
        bits += 6;
        if (bits >= 0) {
            out.push_back(char((val >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return out;
}

class AdsTool : public ::testing::Test {
protected:
    fs::path dir;
    pid_t server = 0;
    int port = 0;

    void SetUp() override {
        char tmpl[] = "/tmp/courtvale-adstool-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // The test matters: kill with 0 would signal the whole process group of the test, and with
        // -1, a failed fork, every process it may signal.
        if (server > 0) {
            kill(server, SIGTERM);
            // Collects the ended child, so no zombie is left and the server is gone before its
            // folder is deleted.
            waitpid(server, nullptr, 0);
        }
        fs::remove_all(dir);
    }
    void makeCertificate() {
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext "
                                "subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" + (dir / "key.pem").string() +
                                "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void startServer(bool starttls) {
        fs::create_directories(dir / "mail");
        server = fork();
        if (server == 0) {
            const std::string script = std::string(COURTVALE_SOURCE_DIR) + "/tests/app/smtp_server.py";
            const std::string portFile = (dir / "port").string(), out = (dir / "mail").string();
            const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
            if (starttls)
                execlp("python3", "python3", script.c_str(), "--port-file", portFile.c_str(), "--out", out.c_str(),
                       "--cert", cert.c_str(), "--key", key.c_str(), nullptr);
            else
                execlp("python3", "python3", script.c_str(), "--port-file", portFile.c_str(), "--out", out.c_str(),
                       "--no-starttls", nullptr);
            // Reached only if python3 could not be started. _exit ends the child at once, without
            // running the exit handlers and stream flushes inherited from the test process.
            _exit(127);
        }
        // The server announces itself by writing its port to a file; up to 200 waits of 25 ms give
        // it 5 seconds.
        for (int i = 0; i < 200 && !fs::exists(dir / "port"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ASSERT_TRUE(fs::exists(dir / "port"));
        port = std::stoi(readAll(dir / "port"));
    }
    // Writes the port into the settings, so the server has to be running first. Without trustCa
    // there is no ca_file line, and nothing then vouches for the self-signed certificate.
    fs::path settings(bool trustCa) {
        fs::path s = dir / "mail.conf";
        std::ofstream f(s);
        f << "# the publisher's mail account\nserver = smtp://127.0.0.1:" << port << "\nuser = builder@courtvale.test\n"
          << "to = publisher@courtvale.test\n";
        if (trustCa) f << "ca_file = " << (dir / "cert.pem").string() << "\n";
        // Closed by hand so that everything is on disk before the tool reads it.
        f.close();
        fs::permissions(s, fs::perms::owner_read | fs::perms::owner_write);
        return s;
    }
};

// Distinctive enough that finding it anywhere in the tool's output can only mean it was printed.
constexpr const char* kPassword = "s3cret-Pass-4242";

TEST_F(AdsTool, SaveWritesTheReadableLayoutAndLoadShowsTheFields) {
    const fs::path out = dir / "ads.json";
    ToolRun r = run("save --set appLink=com.example.x --set mainmenucount=4 --out '" + out.string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string text = readAll(out);
    // rfind limited to position 0 is a test for the beginning of the text. The blank lines matter
    // here, which parsing the JSON would not notice.
    EXPECT_EQ(text.rfind("{\n\n\"appLink\":\"com.example.x\",\n\n", 0), 0u) << text.substr(0, 80);
    EXPECT_EQ(text.substr(text.size() - 3), "\n\n}");
    auto j = nlohmann::json::parse(text);
    // The number given on the command line is saved as a string. The next check reads a key that
    // was not set, so it shows the default being written as well.
    EXPECT_EQ(j["mainmenucount"], "4");
    EXPECT_EQ(j["onRewarded"], "9+12+8+10+20");

    ToolRun l = run("load --json '" + out.string() + "'");
    ASSERT_EQ(l.code, 0);
    EXPECT_NE(l.out.find("appLink = com.example.x"), std::string::npos);
    EXPECT_NE(run("save --set nosuchkey=1 --out '" + out.string() + "'").code, 0);
    std::ofstream(dir / "bad.json") << "{not json";
    EXPECT_EQ(run("load --json '" + (dir / "bad.json").string() + "'").code, 1);
    // A folder threw out of the tool; a device that never ends grew it without limit; a document
    // far past the configuration's size is no configuration.
    std::ofstream(dir / "huge.json") << std::string(200 * 1024, ' ') << "{}";
    for (const auto& [file, says] : std::vector<std::pair<std::string, std::string>>{
             {dir.string(), "is a folder, not a file"},
             {"/dev/zero", "is not a regular file"},
             {(dir / "huge.json").string(), "is larger than 65536 bytes"}}) {
        const ToolRun bad = run("load --json '" + file + "'");
        EXPECT_EQ(bad.code, 1) << file << ": " << bad.out;
        EXPECT_NE(bad.out.find(says), std::string::npos) << bad.out;
    }
}

TEST_F(AdsTool, MailDeliversTheFileAsAnAttachmentOverStartTls) {
    makeCertificate();
    startServer(true);
    const fs::path out = dir / "ads.json";
    ASSERT_EQ(run("save --out '" + out.string() + "'").code, 0);
    ToolRun r = run("mail --out '" + out.string() + "' --settings '" + settings(true).string() + "'",
                std::string("COURTVALE_SMTP_PASSWORD=") + kPassword);
    ASSERT_EQ(r.code, 0) << r.out;
    // The output holds stdout and stderr together, so the password is looked for in both.
    EXPECT_EQ(r.out.find(kPassword), std::string::npos);
    const std::string msg = readAll(dir / "mail" / "msg1.eml");
    EXPECT_NE(msg.find("Subject: Ads Json [f_pell_ads]"), std::string::npos) << msg.substr(0, 400);
    EXPECT_NE(msg.find("To: <publisher@courtvale.test>"), std::string::npos);
    EXPECT_NE(msg.find("Please find the attach json file for my game: Courtvale"), std::string::npos);
    EXPECT_NE(msg.find("filename=\"ads.json\""), std::string::npos);
    // The attachment's base64 lines decode to the file.
    const size_t start = msg.find("Content-Transfer-Encoding: base64");
    ASSERT_NE(start, std::string::npos);
    // The empty line ends the headers of this part; the 2 steps over both line breaks to the first
    // line of data.
    const size_t body = msg.find("\n\n", start) + 2;
    // The closing boundary line begins with two dashes. Base64 has no dash, so the first match
    // cannot lie inside the data.
    const size_t end = msg.find("\n--", body);
    EXPECT_EQ(base64Decode(msg.substr(body, end - body)), readAll(out));
    const std::string log = readAll(dir / "mail" / "log.txt");
    // The log keeps the order of the commands: the connection must be switched to TLS before the
    // account is sent.
    EXPECT_LT(log.find("STARTTLS"), log.find("AUTH"));
}

TEST_F(AdsTool, MailRefusesAServerWithoutStartTlsOrWithAnUntrustedCertificate) {
    // The first round has a server without STARTTLS, the second one with a certificate that the
    // tool has no reason to trust.
    for (bool starttls : {false, true}) {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            // With the old port file still there, startServer would stop waiting at once and read
            // the port of the server just ended.
            fs::remove(dir / "port");
        }
        if (starttls) makeCertificate();
        startServer(starttls);
        const fs::path out = dir / "ads.json";
        ASSERT_EQ(run("save --out '" + out.string() + "'").code, 0);
        // The certificate is not trusted in the second round: no ca_file.
        ToolRun r = run("mail --out '" + out.string() + "' --settings '" + settings(false).string() + "'",
                    std::string("COURTVALE_SMTP_PASSWORD=") + kPassword);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("mail not sent"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(kPassword), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "mail" / "msg1.eml"));
        const std::string log = readAll(dir / "mail" / "log.txt");
        // The refusal has to come before the login, not merely before the message.
        EXPECT_EQ(log.find("AUTH"), std::string::npos) << "no account was sent";
        EXPECT_EQ(log.find("MAIL"), std::string::npos);
    }
    // Without a password nothing is tried.
    ToolRun none = run("mail --out '" + (dir / "ads.json").string() + "' --settings '" + settings(true).string() + "'");
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.out.find("password"), std::string::npos);
}
}  // namespace
