# A pyftpdlib server on 127.0.0.1 that misbehaves in one way or several, for
# the tests of what the FTP client makes of a hostile server. One user who may write.
#   misbehaving_ftp.py PORT FOLDER USER PASSWORD MISBEHAVIOUR[,MISBEHAVIOUR...]
# short-store   keeps half of each stored file and still says 226
# huge-listing  lists 300,000 names (far beyond the listing limit)
# long-name     lists a name of 70,000 bytes beside a plain one
# control-name  lists names with NUL and other control bytes beside a plain one
# long-line     answers CWD with one line of 3 MB
# long-226      ends each transfer with a 226 reply of 5 MB over many lines
# control-bytes refuses MKD with NUL and other control bytes in its text
# no-size       leaves SIZE out of FEAT and refuses the command
# size-550      answers SIZE with 550
# padded-size   answers SIZE with the size in leading zeros ("213 00019")
# no-mlst       leaves MLST out of FEAT and refuses MLST and MLSD (listings are LIST)
# no-list       refuses LIST
# none          behaves, the peer of no-size where only SIZE may differ
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import BufferedIteratorProducer, FTPHandler
from pyftpdlib.servers import FTPServer

port, folder, user, password = sys.argv[1:5]
misbehaviours = set(sys.argv[5].split(","))


refused = set()
if "no-size" in misbehaviours:
    refused.add("SIZE")
if "no-mlst" in misbehaviours:
    refused.update(("MLST", "MLSD"))


class MisbehavingHandler(FTPHandler):
    proto_cmds = {name: command for name, command in FTPHandler.proto_cmds.items() if name not in refused}

    def on_file_received(self, file):
        if "short-store" in misbehaviours:
            with open(file, "r+b") as stored:
                stored.truncate(os.path.getsize(file) // 2)

    def ftp_SIZE(self, path):
        if "size-550" in misbehaviours:
            self.respond("550 SIZE wird hier nicht beantwortet.")
            return None
        if "padded-size" in misbehaviours and self.fs.isfile(self.fs.realpath(path)):
            self.respond("213 %05d" % self.fs.getsize(path))
            return None
        return super().ftp_SIZE(path)

    def ftp_LIST(self, path):
        if "no-list" in misbehaviours:
            self.respond("550 LIST wird hier nicht beantwortet.")
            return None
        return super().ftp_LIST(path)

    def ftp_MLSD(self, path):
        if not misbehaviours & {"huge-listing", "long-name", "control-name"}:
            return super().ftp_MLSD(path)

        def entries():
            if "huge-listing" in misbehaviours:
                for i in range(300000):
                    yield ("type=file;size=1;modify=20260101000000; name%06d.htm\r\n" % i).encode()
            elif "control-name" in misbehaviours:
                yield b"type=file;size=1;modify=20260101000000; a\x00b.htm\r\n"
                yield b"type=file;size=1;modify=20260101000000; c\x1b[31m.htm\r\n"
            else:
                yield b"type=file;size=1;modify=20260101000000; " + b"n" * 70000 + b".htm\r\n"
                yield b"type=file;size=1;modify=20260101000000; plain.htm\r\n"

        self.push_dtp_data(BufferedIteratorProducer(entries()), isproducer=True, cmd="MLSD")
        return path

    def ftp_CWD(self, path):
        if "long-line" in misbehaviours:
            self.push("250 " + "x" * (3 * 1024 * 1024) + "\r\n")
            return path
        return super().ftp_CWD(path)

    def ftp_MKD(self, path):
        if "control-bytes" in misbehaviours:
            self.push("550 Nein\x00hier\x07nicht\x1b[31m\r\n")
            return None
        return super().ftp_MKD(path)

    def respond(self, resp, logfun=None):
        if "long-226" in misbehaviours and resp.startswith("226"):
            self.push("226-" + ("y" * 1000 + "\r\n") * 5000 + "226 Fertig\r\n")
            return
        super().respond(resp)


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, folder, perm="elradfmwMT")
MisbehavingHandler.authorizer = authorizer
FTPServer(("127.0.0.1", int(port)), MisbehavingHandler).serve_forever()
