# A pyftpdlib server on 127.0.0.1 that misbehaves in one way, for the tests
# of what the FTP client makes of a hostile server. One user who may write.
#   misbehaving_ftp.py PORT FOLDER USER PASSWORD MISBEHAVIOUR
# short-store   keeps half of each stored file and still says 226
# huge-listing  lists 300,000 names (far beyond the listing limit)
# long-name     lists a name of 70,000 bytes beside a plain one
# control-name  lists names with NUL and other control bytes beside a plain one
# long-line     answers CWD with one line of 3 MB
# long-226      ends each transfer with a 226 reply of 5 MB over many lines
# control-bytes refuses MKD with NUL and other control bytes in its text
# no-size       leaves SIZE out of FEAT and refuses the command
# none          behaves, the peer of no-size where only SIZE may differ
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import BufferedIteratorProducer, FTPHandler
from pyftpdlib.servers import FTPServer

port, folder, user, password, misbehaviour = sys.argv[1:6]


class MisbehavingHandler(FTPHandler):
    if misbehaviour == "no-size":
        proto_cmds = {name: command for name, command in FTPHandler.proto_cmds.items() if name != "SIZE"}

    def on_file_received(self, file):
        if misbehaviour == "short-store":
            with open(file, "r+b") as stored:
                stored.truncate(os.path.getsize(file) // 2)

    def ftp_MLSD(self, path):
        if misbehaviour not in ("huge-listing", "long-name", "control-name"):
            return super().ftp_MLSD(path)

        def entries():
            if misbehaviour == "huge-listing":
                for i in range(300000):
                    yield ("type=file;size=1;modify=20260101000000; name%06d.htm\r\n" % i).encode()
            elif misbehaviour == "control-name":
                yield b"type=file;size=1;modify=20260101000000; a\x00b.htm\r\n"
                yield b"type=file;size=1;modify=20260101000000; c\x1b[31m.htm\r\n"
            else:
                yield b"type=file;size=1;modify=20260101000000; " + b"n" * 70000 + b".htm\r\n"
                yield b"type=file;size=1;modify=20260101000000; plain.htm\r\n"

        self.push_dtp_data(BufferedIteratorProducer(entries()), isproducer=True, cmd="MLSD")
        return path

    def ftp_CWD(self, path):
        if misbehaviour == "long-line":
            self.push("250 " + "x" * (3 * 1024 * 1024) + "\r\n")
            return path
        return super().ftp_CWD(path)

    def ftp_MKD(self, path):
        if misbehaviour == "control-bytes":
            self.push("550 Nein\x00hier\x07nicht\x1b[31m\r\n")
            return None
        return super().ftp_MKD(path)

    def respond(self, resp, logfun=None):
        if misbehaviour == "long-226" and resp.startswith("226"):
            self.push("226-" + ("y" * 1000 + "\r\n") * 5000 + "226 Fertig\r\n")
            return
        super().respond(resp)


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, folder, perm="elradfmwMT")
MisbehavingHandler.authorizer = authorizer
FTPServer(("127.0.0.1", int(port)), MisbehavingHandler).serve_forever()
