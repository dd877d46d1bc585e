// The message is built as MIME by libcurl; only smtp:// (upgraded by STARTTLS, which is required)
// is spoken, so a server without STARTTLS gets nothing, not even the account name.
#include "platform/net/smtp.h"

#include "platform/net/curl_api.h"

#include <filesystem>
#include <memory>

namespace {
// Sends one mail with one attachment in a blocking call. The settings and the message are checked
// first; only then is libcurl loaded, configured and run, and a refusal or a libcurl error comes
// back in SmtpResult::error. The helpers turn the server setting into a URL, keep line breaks out
// of the addresses and the subject, and mask the password in error text.
std::string serverUrl(std::string s) {
    if (s.rfind("smtp://", 0) != 0) {
        if (s.find("://") != std::string::npos) return {};
        s = "smtp://" + s;
    }
    const std::string host = s.substr(7);
    if (host.empty() || host.find_first_of("/?#@ \r\n") != std::string::npos) return {};
    if (host.find(':') == std::string::npos) s += ":587";
    return s;
}

// Addresses go into SMTP commands: no spaces, brackets or line breaks.
bool plainAddress(const std::string& a) {
    return !a.empty() && a.find('@') != std::string::npos && a.find_first_of(" <>\r\n\t,;") == std::string::npos;
}

bool headerSafe(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

std::string scrub(std::string msg, const std::string& secret) {
    // An empty secret would be found at position 0 of every string, and the loop below would never
    // end.
    if (secret.empty()) return msg;
    for (size_t p; (p = msg.find(secret)) != std::string::npos;) msg.replace(p, secret.size(), "****");
    return msg;
}
}  // namespace

SmtpResult Smtp::send(const SmtpSettings& s, const MailMessage& m) {
    SmtpResult r;
    const std::string url = serverUrl(s.server);
    const std::string from = s.from.empty() ? s.user : s.from;
    // The first check that fails sets the error. The file test stands last, so the disk is looked
    // at only when the rest holds.
    if (url.empty()) r.error = "the mail server must be given as smtp://host[:port]";
    else if (!plainAddress(m.to)) r.error = "the receiver is not a plain mail address";
    else if (!plainAddress(from)) r.error = "the sender is not a plain mail address";
    else if (!headerSafe(m.subject)) r.error = "the subject holds a line break";
    else if (s.user.empty() || s.password.empty()) r.error = "the mail account and its password are needed";
    else if (!std::filesystem::is_regular_file(m.attachmentPath)) r.error = "no file to attach: " + m.attachmentPath;
    if (!r.error.empty()) return r;

    std::string why;
    const CurlApi* cu = CurlApi::load(why);
    if (!cu) {
        r.error = why;
        return r;
    }
    // Owns the easy handle alone. The MIME tree and the two lists are freed by hand at the end, so
    // a return added after they are created must free them too.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(cu->curl_easy_init(), cu->curl_easy_cleanup);
    if (!curl) {
        r.error = "cannot start the mail client";
        return r;
    }
    CURL* c = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {};
    cu->curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    cu->curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    cu->curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    cu->curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    cu->curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) cu->curl_easy_setopt(c, CURLOPT_CAINFO, s.caFile.c_str());
    cu->curl_easy_setopt(c, CURLOPT_USERNAME, s.user.c_str());
    cu->curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
    cu->curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + from + ">").c_str());
    // libcurl copies string options, so the temporaries passed here may die at once. It does not
    // copy lists: rcpt and headers must live until the transfer is over.
    curl_slist* rcpt = cu->curl_slist_append(nullptr, ("<" + m.to + ">").c_str());
    cu->curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    cu->curl_easy_setopt(c, CURLOPT_TIMEOUT, s.timeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    cu->curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    cu->curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);

    curl_slist* headers = nullptr;
    headers = cu->curl_slist_append(headers, ("From: <" + from + ">").c_str());
    headers = cu->curl_slist_append(headers, ("To: <" + m.to + ">").c_str());
    headers = cu->curl_slist_append(headers, ("Subject: " + m.subject).c_str());
    cu->curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = cu->curl_mime_init(c);
    curl_mimepart* text = cu->curl_mime_addpart(mime);
    cu->curl_mime_data(text, m.body.c_str(), CURL_ZERO_TERMINATED);
    cu->curl_mime_type(text, "text/plain; charset=utf-8");
    curl_mimepart* file = cu->curl_mime_addpart(mime);
    cu->curl_mime_filedata(file, m.attachmentPath.c_str());
    cu->curl_mime_type(file, "application/json");
    cu->curl_mime_encoder(file, "base64");
    cu->curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);

    const CURLcode code = cu->curl_easy_perform(c);
    // errbuf stays empty when libcurl has no detail to give, and the general text for the code
    // stands in. Either text goes through scrub() before it leaves.
    if (code == CURLE_OK) r.ok = true;
    else r.error = scrub(errbuf[0] ? errbuf : cu->curl_easy_strerror(code), s.password);
    cu->curl_mime_free(mime);
    cu->curl_slist_free_all(headers);
    cu->curl_slist_free_all(rcpt);
    return r;
}
