// Mail submission over SMTP with libcurl: STARTTLS required, the server's certificate checked.
#pragma once
#include <string>

struct SmtpSettings {
    std::string server;    // "smtp://host:587" (also "host" or "host:port"; the port defaults to 587)
    std::string user;
    std::string password;  // never logged
    std::string from;      // the sender address; the account name when empty
    std::string caFile;    // extra certificate authority to trust (a self-signed test server)
    long timeoutSeconds = 60;
};

struct MailMessage {
    std::string to;
    std::string subject;
    std::string body;
    std::string attachmentPath;  // sent as a file attachment under its own file name
};

struct SmtpResult {
    bool ok = false;
    std::string error;  // never holds the password
};

class Smtp {
public:
    static SmtpResult send(const SmtpSettings& s, const MailMessage& m);
};
