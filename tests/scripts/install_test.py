"""The per-user installation: scripts/install into empty XDG folders, its menu
entries read by a real menu parser, the installed container started from its
entry, an installation over it that keeps the user's data, the engine switch
placing its shortcuts in the menu's Tools folder, removal and purge.

    python3 install_test.py <scripts/install> <build/stage>
"""
import json
import os
import shlex
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest

import xdg.DesktopEntry

INSTALL = sys.argv.pop(1)
STAGE = sys.argv.pop(1)

# The desktop's own menu that ours merges into, as a desktop installs it.
BASE_MENU = """<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN"
 "http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">
<Menu>
  <Name>Applications</Name>
  <DefaultAppDirs/>
  <DefaultDirectoryDirs/>
  <DefaultMergeDirs/>
</Menu>
"""

ENTRIES = ["borvane-telluvo.desktop", "borvane-telluvo-datenbanktools.desktop", "borvane-telluvo-update.desktop"]
SHORTCUTS = ["Dao 3.5-Schnittstelle benutzen.desktop", "Dao 3.6-Schnittstelle benutzen.desktop"]


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="install test ä ")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        folders = {k: os.path.join(self.tmp, v) for k, v in
                   [("HOME", "home"), ("XDG_DATA_HOME", "data"), ("XDG_CONFIG_HOME", "config"),
                    ("XDG_CONFIG_DIRS", "xdg"), ("XDG_DATA_DIRS", "shared"), ("BORVANE_REGISTRY_DIR", "registry"),
                    ("XDG_RUNTIME_DIR", "runtime")]}
        for folder in folders.values():
            os.makedirs(folder, mode=0o700)
        os.makedirs(os.path.join(folders["XDG_CONFIG_DIRS"], "menus"))
        with open(os.path.join(folders["XDG_CONFIG_DIRS"], "menus", "applications.menu"), "w") as menu:
            menu.write(BASE_MENU)
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "BORVANE_INSTALL_ROOT"):
            self.env.pop(name, None)
        self.env.update(folders)
        self.folders = folders
        # A build of our own, so that a later one can differ from it.
        self.stage = os.path.join(self.tmp, "stage")
        shutil.copytree(STAGE, self.stage, symlinks=True,
                        ignore=shutil.ignore_patterns("Kestrum.mdb*", "User.mdb*"))
        self.env["BORVANE_STAGE"] = self.stage
        self.root = os.path.join(folders["XDG_DATA_HOME"], "BORVANE", "Telluvo")
        self.apps = os.path.join(folders["XDG_DATA_HOME"], "applications")
        self.tools = os.path.join(self.apps, "BORVANE Software", "BORVANE Telluvo!", "Tools")

    def run_install(self, *args):
        done = subprocess.run(["sh", INSTALL, *args], env=self.env, capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def menu(self):
        """The parsed menu's folder "BORVANE Telluvo!": the ids of its entries, and of each sub-folder's."""
        # The parser reads the XDG folders when it is imported: it runs in a process with the test's.
        script = (
            "import json, os, xdg.Menu\n"
            "def ids(m): return sorted(e.DesktopFileID for e in m.getEntries() if isinstance(e, xdg.Menu.MenuEntry))\n"
            "root = xdg.Menu.parse(os.path.join(os.environ['XDG_CONFIG_DIRS'], 'menus', 'applications.menu'))\n"
            "ours = [m for m in root.getEntries() if isinstance(m, xdg.Menu.Menu) and m.Name == 'BORVANE Telluvo!']\n"
            "print(json.dumps([{'entries': ids(m), 'folders': {s.Name: ids(s) for s in m.getEntries()\n"
            "                  if isinstance(s, xdg.Menu.Menu)}} for m in ours]))\n")
        done = subprocess.run(["/usr/bin/python3", "-c", script], env=self.env, capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        found = json.loads(done.stdout)
        self.assertEqual(len(found), 1, "no menu folder BORVANE Telluvo!")
        return found[0]

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_install_update_switch_remove(self):
        self.run_install()
        self.assertTrue(os.access(self.path("Container", "Pellmoor"), os.X_OK))
        self.assertFalse(os.path.exists(self.path("Applikationen", "Kestrum", "Datenbank", "Kestrum.mdb")))
        self.assertTrue(os.path.isfile(self.path("Applikationen", "Kestrum", "Datenbank", "Keywords.txt")))
        self.assertTrue(os.path.isdir(self.path("Applikationen", "Kestrum", "Datenbank", "DBVorlagen")))

        # The entries are clean and form the suite's menu folder with its Tools folder.
        files = [os.path.join(self.apps, e) for e in ENTRIES] + [
            os.path.join(self.folders["XDG_DATA_HOME"], "desktop-directories", d)
            for d in ("borvane-telluvo.directory", "borvane-telluvo-tools.directory")]
        check = subprocess.run(["desktop-file-validate", *files], capture_output=True, text=True)
        self.assertEqual((check.returncode, check.stdout.strip()), (0, ""), check.stdout + check.stderr)
        # The Tools folder shows once the update has put something into it.
        self.assertEqual(self.menu(), {"entries": sorted(ENTRIES), "folders": {}})
        self.assertTrue(os.path.isdir(self.tools))
        for entry in ENTRIES:
            icon = xdg.DesktopEntry.DesktopEntry(os.path.join(self.apps, entry)).getIcon()
            self.assertTrue(os.path.isfile(os.path.join(self.folders["XDG_DATA_HOME"], "icons", "hicolor", "48x48", "apps",
                                                        icon + ".png")), entry)

        # The container, started as its entry says, makes its database in the installation.
        exec_line = xdg.DesktopEntry.DesktopEntry(os.path.join(self.apps, ENTRIES[0])).getExec()
        started = subprocess.run([*shlex.split(exec_line), "Q"], env=dict(self.env, QT_QPA_PLATFORM="offscreen"),
                                 capture_output=True, text=True, timeout=120)
        self.assertEqual(started.returncode, 0, started.stderr)
        database = self.path("Applikationen", "Kestrum", "Datenbank", "Kestrum.mdb")
        with sqlite3.connect(database) as db:
            self.assertGreater(db.execute("SELECT count(*) FROM sqlite_master WHERE type = 'table'").fetchone()[0], 10)
            db.execute("CREATE TABLE Probe (Wert TEXT)")
            db.execute("INSERT INTO Probe VALUES ('von der Nutzerin')")
        db.close()

        # What the user made, and a new build with a changed, a new and a dropped file.
        user_files = {
            self.path("Applikationen", "Kestrum", "Dokumente", "Seite.htm"): b"<p>Meine Seite</p>\r\n",
            self.path("Applikationen", "Kestrum", "Vorlagen", "Vorlage.htm"): b"<html></html>",
            os.path.join(self.folders["BORVANE_REGISTRY_DIR"], "HKEY_CURRENT_USER.reg"): b"REGEDIT4\r\n",
        }
        for name, content in user_files.items():
            os.makedirs(os.path.dirname(name), exist_ok=True)
            with open(name, "wb") as out:
                out.write(content)
        with open(self.path("Applikationen.ini"), "ab") as ini:
            ini.write(b"[Kestrum]\r\nWaehrungsfaktor=1,5383\r\n")
        with open(self.path("Applikationen.ini"), "rb") as ini:
            settings = ini.read()
        with open(database, "rb") as db_file:
            database_bytes = db_file.read()
        help_file = os.path.join("Hilfe", "Praesentationsvorlagen", "Erste_Schritte", "kontakt.htm")
        os.remove(os.path.join(self.stage, help_file))
        with open(os.path.join(self.stage, help_file), "wb") as out:
            out.write(b"neu")
        with open(os.path.join(self.stage, "Hilfe", "Neu.htm"), "wb") as out:
            out.write(b"ganz neu")
        dropped = os.path.join("Hilfe", "Praesentationsvorlagen", "Erste_Schritte", "default.htm")
        os.remove(os.path.join(self.stage, dropped))
        with open(os.path.join(self.stage, "Applikationen.ini"), "wb") as out:
            out.write(b"[Kestrum]\r\n")

        self.run_install()
        for name, content in user_files.items():
            with open(name, "rb") as kept:
                self.assertEqual(kept.read(), content, name)
        with open(self.path("Applikationen.ini"), "rb") as ini:
            self.assertEqual(ini.read(), settings)
        with open(database, "rb") as db_file:
            self.assertEqual(db_file.read(), database_bytes)
        with open(self.path(help_file), "rb") as replaced:
            self.assertEqual(replaced.read(), b"neu")
        self.assertTrue(os.path.isfile(self.path("Hilfe", "Neu.htm")))
        self.assertFalse(os.path.exists(self.path(dropped)))

        # The engine switch of an update finds the menu's Tools folder: no warning, both shortcuts there.
        switched = subprocess.run([self.path("Temp", "Engineswitch")], env=self.env, capture_output=True, text=True,
                                  timeout=60)
        self.assertEqual((switched.returncode, switched.stderr), (0, ""))
        self.assertEqual(sorted(os.listdir(self.tools)), SHORTCUTS)
        check = subprocess.run(["desktop-file-validate", *(os.path.join(self.tools, s) for s in SHORTCUTS)],
                               capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        self.assertEqual(self.menu()["folders"], {"Tools": SHORTCUTS})

        # Removal keeps the user's data and says where; the menu loses the suite.
        said = self.run_install("--remove")
        self.assertIn(self.root, said)
        self.assertFalse(os.path.exists(self.path("Container")))
        self.assertFalse(os.path.exists(self.path("SharedDll")))
        self.assertFalse(os.path.exists(self.path("Hilfe")))
        self.assertFalse(os.path.exists(self.path("Applikationen", "Kestrum", "Datenbank", "Keywords.txt")))
        for name, content in user_files.items():
            with open(name, "rb") as kept:
                self.assertEqual(kept.read(), content, name)
        self.assertTrue(os.path.isfile(database))
        self.assertTrue(os.path.isfile(self.path("Applikationen.ini")))
        for entry in ENTRIES:
            self.assertFalse(os.path.exists(os.path.join(self.apps, entry)))
        self.assertFalse(os.path.exists(self.tools))
        self.assertFalse(os.path.exists(os.path.join(self.folders["XDG_CONFIG_HOME"], "menus", "applications-merged",
                                                     "borvane-telluvo.menu")))

        # Installed again, the old data is there; purge takes everything.
        self.run_install()
        with open(database, "rb") as db_file:
            self.assertEqual(db_file.read(), database_bytes)
        self.run_install("--remove", "--purge")
        self.assertFalse(os.path.exists(self.root))
        self.assertFalse(os.path.exists(self.folders["BORVANE_REGISTRY_DIR"]))
        self.assertEqual(os.listdir(self.apps), [])

    def test_into_a_folder_of_the_users_choice(self):
        folder = os.path.join(self.tmp, "Programme mit Leerzeichen & Umlauten äöü", "Telluvo")
        self.run_install(folder)
        self.assertTrue(os.access(os.path.join(folder, "Container", "Pellmoor"), os.X_OK))
        entry = xdg.DesktopEntry.DesktopEntry(os.path.join(self.apps, ENTRIES[0]))
        self.assertEqual(shlex.split(entry.getExec()), [os.path.join(folder, "Container", "Pellmoor")])
        self.assertIn(folder, self.run_install("--remove", folder))
        self.assertFalse(os.path.exists(os.path.join(folder, "Container")))

    def test_refusals(self):
        for args, said in [(["--remove"], "no installation"), (["--purge"], "--purge goes with --remove"),
                           (["--bogus"], "unknown option")]:
            done = subprocess.run(["sh", INSTALL, *args], env=self.env, capture_output=True, text=True)
            self.assertNotEqual(done.returncode, 0, args)
            self.assertIn(said, done.stderr, args)
        done = subprocess.run(["sh", INSTALL], env=dict(self.env, BORVANE_STAGE=os.path.join(self.tmp, "nichts")),
                              capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("build the project first", done.stderr)


if __name__ == "__main__":
    unittest.main()
