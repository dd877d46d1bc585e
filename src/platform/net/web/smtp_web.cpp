// A page cannot open a mail connection: the ads tool's mail command says so in the web build.
#include "platform/net/smtp.h"

SmtpResult Smtp::send(const SmtpSettings&, const MailMessage&) {
    SmtpResult r;
    r.error = "mail cannot be sent from a browser page; use the desktop ads tool";
    return r;
}
