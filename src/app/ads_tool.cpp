// Mail settings come from the environment (COURTVALE_SMTP_SERVER, _USER, _PASSWORD, _FROM, _CA,
// COURTVALE_MAIL_TO) or a settings file of key = value lines (server, user, password, from,
// ca_file, to, subject, game_id) given on the command line; the password is never printed.
#include "app/ads_tool.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "ads/config/pell_ads_manager.h"
#include "platform/core/log.h"
#include "platform/storage/files.h"

namespace {
// Runs one of three actions on the ad configuration and turns the outcome into an exit code. The
// mail action gathers its settings, sends and returns without loading or saving a document. The
// load and save actions share one path: read a document, apply the --set changes in order, then
// print the fields or write the file. Both branches work through a single PellAdsManager whose
// androidPath is the --out file, so a save followed by a mail with the same --out refers to the
// same file. Environment variables that are not set read as empty text.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string trim(std::string s) {
    const char* ws = " \t\r\n";
    // For text that is all white space the search returns npos, so everything is erased here; the
    // next line then computes npos + 1, which wraps to 0, and erases from the start of an empty
    // string, which is valid.
    s.erase(0, s.find_first_not_of(ws));
    s.erase(s.find_last_not_of(ws) + 1);
    return s;
}

// Fills `out` with trimmed keys and values, skipping blank lines and lines that start with #. A
// repeated key keeps its last value, and unknown keys are stored without complaint. On a malformed
// line it returns false, with the earlier entries already in `out`.
bool readSettings(const std::string& path, std::map<std::string, std::string>& out, std::string& err) {
    // A few short lines: a settings file past 64 kB (or a device, a pipe) is refused unread.
    std::string why;
    const auto text = Files::readText(path, {64 * 1024}, &why);
    if (!text) {
        err = "cannot read the settings file " + path + ": it " + why;
        return false;
    }
    std::istringstream in(*text);
    struct stat st {};
    // The octal mask covers every group and other permission bit: mode 0600 gives 0 and stays
    // quiet, 0644 gives 044 and warns. It is only a warning; the settings are still used.
    if (stat(path.c_str(), &st) == 0 && (st.st_mode & 077))
        std::fprintf(stderr, "ads-tool: warning: %s can be read by other users; it holds a password\n", path.c_str());
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in the error matches
        // what an editor shows.
        ++n;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // The line is not echoed: it may hold the password.
            err = "settings file line " + std::to_string(n) + ": expected key = value";
            return false;
        }
        // Splits at the first equals sign only, so "password = a=b" keeps "a=b" as its value. A #
        // later in the line is part of the value.
        out[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return true;
}
}  // namespace

// The parser writes straight into the members of `o`, so `o` must outlive the parse. Unknown
// actions are refused there, which lets runAdsTool() treat anything other than mail and load as
// save.
void addAdsToolOptions(CLI::App& tool, AdsToolOptions& o) {
    tool.add_option("ACTION", o.action, "load: print the editable fields; save: write the document; mail: send it")
        ->required()
        ->check(CLI::IsMember({"load", "save", "mail"}));
    tool.add_option("--json", o.jsonFile, "Start from this document instead of the bundled local copy");
    tool.add_option("--set", o.sets, "KEY=VALUE: change a field before saving (repeatable)");
    tool.add_option("--out", o.out, "The file that save writes and mail sends");
    tool.add_option("--settings", o.settingsFile, "Mail settings file (key = value lines)");
    tool.add_option("--to", o.to, "Receiver of the mail");
}

int runAdsTool(const AdsToolOptions& o) {
    Debug::setEcho(false);
    PellAdsManager tool;
    tool.androidPath = o.out;
    if (o.action == "mail") {
        std::map<std::string, std::string> file;
        std::string err;
        if (!o.settingsFile.empty() && !readSettings(o.settingsFile, file, err)) {
            std::fprintf(stderr, "ads-tool: %s\n", err.c_str());
            return 2;
        }
        // A key present in the file wins even when its value is empty: "server =" yields empty
        // text and the environment is not consulted.
        auto pick = [&](const char* key, const char* var) { return file.count(key) ? file[key] : env(var); };
        SmtpSettings s;
        s.server = pick("server", "COURTVALE_SMTP_SERVER");
        s.user = pick("user", "COURTVALE_SMTP_USER");
        s.password = pick("password", "COURTVALE_SMTP_PASSWORD");
        s.from = pick("from", "COURTVALE_SMTP_FROM");
        s.caFile = pick("ca_file", "COURTVALE_SMTP_CA");
        // The command line comes first, then the settings file, then the environment.
        tool.recieverEmail = !o.to.empty() ? o.to : pick("to", "COURTVALE_MAIL_TO");
        // These two have no environment variable; without a file entry the manager's own values
        // stay.
        if (file.count("subject")) tool.emailSubject = file["subject"];
        if (file.count("game_id")) tool.gameBitbubketId = file["game_id"];
        SmtpResult r = tool.message(s);
        if (!r.ok) {
            std::fprintf(stderr, "ads-tool: mail not sent: %s\n", r.error.c_str());
            return 1;
        }
        std::printf("success: %s sent to %s\n", tool.androidPath.c_str(), tool.recieverEmail.c_str());
        return 0;
    }

    std::string doc;
    if (!o.jsonFile.empty()) {
        std::string why;
        auto t = Files::readText(o.jsonFile, {Ads::kMaxDocumentBytes}, &why);
        if (!t) {
            std::fprintf(stderr, "ads-tool: cannot read %s: it %s\n", o.jsonFile.c_str(), why.c_str());
            return 1;
        }
        doc = *t;
    }
    // `doc` is still empty when no --json was given, which selects the bundled local copy.
    if (!tool.loadValues(doc)) {
        std::fprintf(stderr, "ads-tool: %s is not a JSON object\n", o.jsonFile.empty() ? "the local document" : o.jsonFile.c_str());
        return 1;
    }
    // Runs for load as well, so load prints the changed values. The split is again at the first
    // equals sign, but nothing is trimmed here. One bad entry ends the run before saveValues(), so
    // a partly applied list is never written.
    for (const std::string& kv : o.sets) {
        const size_t eq = kv.find('=');
        if (eq == std::string::npos || !tool.setField(kv.substr(0, eq), kv.substr(eq + 1))) {
            std::fprintf(stderr, "ads-tool: --set %s: unknown key or malformed value\n", kv.c_str());
            return 2;
        }
    }
    if (o.action == "load") {
        for (const auto& [k, v] : tool.fields) std::printf("%s = %s\n", k.c_str(), v.c_str());
        return 0;
    }
    if (!tool.saveValues()) {
        std::fprintf(stderr, "ads-tool: cannot write %s\n", tool.androidPath.c_str());
        return 1;
    }
    std::printf("JSON Saved: %s\n", tool.androidPath.c_str());
    return 0;
}
