#!/usr/bin/env python3
"""A loopback SMTP submission server for the mail tests.

Offers STARTTLS with the given certificate (unless --no-starttls, when it offers plain AUTH
instead, to see that the client refuses), accepts AUTH PLAIN and LOGIN, and stores every message
it receives in OUT/msgN.eml. OUT/log.txt lists the commands it saw (verbs only, no secrets).
It writes its port to --port-file once it listens and serves until killed.
"""
import argparse
import socket
import ssl
import threading


def serve(conn, args, counter):
    log = open(f"{args.out}/log.txt", "a")
    f = conn.makefile("rb")

    def send(line):
        conn.sendall((line + "\r\n").encode())

    def readline():
        line = f.readline()
        return line.decode(errors="replace").rstrip("\r\n") if line else None

    tls = False
    send("220 localhost ESMTP test")
    while True:
        line = readline()
        if line is None:
            break
        verb = line.split(" ", 1)[0].upper()
        log.write(verb + "\n")
        log.flush()
        if verb in ("EHLO", "HELO"):
            if tls:
                send("250-localhost")
                send("250 AUTH PLAIN LOGIN")
            elif args.no_starttls:
                send("250-localhost")
                send("250 AUTH PLAIN LOGIN")
            else:
                send("250-localhost")
                send("250 STARTTLS")
        elif verb == "STARTTLS" and not args.no_starttls and not tls:
            send("220 ready to start TLS")
            ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            ctx.load_cert_chain(args.cert, args.key)
            try:
                conn = ctx.wrap_socket(conn, server_side=True)
            except (ssl.SSLError, OSError):
                log.write("TLS-FAILED\n")
                break
            f = conn.makefile("rb")
            tls = True
        elif verb == "AUTH":
            parts = line.split(" ")
            if len(parts) >= 2 and parts[1].upper() == "LOGIN":
                send("334 VXNlcm5hbWU6")
                readline()
                send("334 UGFzc3dvcmQ6")
                readline()
            elif len(parts) == 2:
                send("334 ")
                readline()
            send("235 authenticated")
        elif verb in ("MAIL", "RCPT", "RSET", "NOOP"):
            send("250 ok")
        elif verb == "DATA":
            send("354 go on")
            lines = []
            while True:
                l = readline()
                if l is None or l == ".":
                    break
                lines.append(l[1:] if l.startswith("..") else l)
            with counter["lock"]:
                counter["n"] += 1
                n = counter["n"]
            with open(f"{args.out}/msg{n}.eml", "w") as m:
                m.write("\n".join(lines))
            send("250 queued")
        elif verb == "QUIT":
            send("221 bye")
            break
        else:
            send("502 not here")
    conn.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port-file", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--out", required=True)
    p.add_argument("--no-starttls", action="store_true")
    args = p.parse_args()
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", 0))
    s.listen(4)
    with open(args.port_file + ".tmp", "w") as pf:
        pf.write(str(s.getsockname()[1]))
    import os
    os.rename(args.port_file + ".tmp", args.port_file)
    counter = {"n": 0, "lock": threading.Lock()}
    while True:
        c, _ = s.accept()
        threading.Thread(target=serve, args=(c, args, counter), daemon=True).start()


if __name__ == "__main__":
    main()
