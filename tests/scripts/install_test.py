"""The per-user installation: scripts/install into empty XDG folders, its menu
entries read by a real menu parser, the installed container started from its
entry, an installation over it that keeps the user's data, the engine switch
placing its shortcuts in the menu's Tools folder, removal and purge; shipped
files the user changed, data folders moved in the settings, and two
installations of one user.

    python3 install_test.py <scripts/install> <build/stage>
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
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
  <Menu>
    <Name>Other</Name>
    <OnlyUnallocated/>
    <Include><All/></Include>
  </Menu>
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

    def parsed_menu(self):
        """The parsed menu's top folders by name: the ids of each one's entries, and of each of its sub-folders'."""
        # The parser reads the XDG folders when it is imported: it runs in a process with the test's.
        script = (
            "import json, os, xdg.Menu\n"
            "def ids(m): return sorted(e.DesktopFileID for e in m.getEntries() if isinstance(e, xdg.Menu.MenuEntry))\n"
            "root = xdg.Menu.parse(os.path.join(os.environ['XDG_CONFIG_DIRS'], 'menus', 'applications.menu'))\n"
            "print(json.dumps([[m.Name, {'entries': ids(m), 'folders': {s.Name: ids(s) for s in m.getEntries()\n"
            "                  if isinstance(s, xdg.Menu.Menu)}}] for m in root.getEntries() if isinstance(m, xdg.Menu.Menu)]))\n")
        done = subprocess.run(["/usr/bin/python3", "-c", script], env=self.env, capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        folders = {}
        for name, folder in json.loads(done.stdout):
            self.assertNotIn(name, folders, "two menu folders " + name)
            folders[name] = folder
        return folders

    def menu(self):
        """The menu folder "BORVANE Telluvo!", with its Tools folder's entries by their names; nothing of it elsewhere."""
        folders = self.parsed_menu()
        self.assertIn("BORVANE Telluvo!", folders, "no menu folder BORVANE Telluvo!")
        ours = folders.pop("BORVANE Telluvo!")
        elsewhere = [e for f in folders.values() for e in f["entries"] if "borvane" in e.lower() or "Schnittstelle" in e]
        self.assertEqual(elsewhere, [], "entries of the suite outside its folder")
        prefix = "BORVANE Software-BORVANE Telluvo!-Tools-"
        for name, ids in ours["folders"].items():
            self.assertTrue(all(i.startswith(prefix) for i in ids), ids)
            ours["folders"][name] = [i[len(prefix):] for i in ids]
        return ours

    def exec_argv(self, entry):
        """The command a launcher runs for a desktop entry's Exec key: the string's escapes, the quoted
        arguments, then the % codes (this entry has none but %%)."""
        with open(entry, encoding="utf-8") as text:
            line = next(l for l in text.read().splitlines() if l.startswith("Exec="))[len("Exec="):]
        line = line.replace("\\\\", "\0").replace("\\s", " ").replace("\0", "\\")
        argv, arg, quoted, chars = [], None, False, iter(line)
        for c in chars:
            if quoted and c == "\\":
                c = next(chars)
                self.assertIn(c, '"`$\\', line)
            elif c == '"':
                quoted = not quoted
                arg = arg or ""
                continue
            elif c == " " and not quoted:
                if arg is not None:
                    argv.append(arg)
                arg = None
                continue
            arg = (arg or "") + c
        self.assertFalse(quoted, line)
        if arg is not None:
            argv.append(arg)
        return [a.replace("%%", "%") for a in argv]

    def entry_installation(self):
        return self.exec_argv(os.path.join(self.apps, ENTRIES[0]))[-1][:-len("/Container/Pellmoor")]

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_install_update_switch_remove(self):
        self.run_install()
        self.assertTrue(os.access(self.path("Container", "Pellmoor"), os.X_OK))
        self.assertFalse(os.path.exists(self.path("Applikationen", "Kestrum", "Datenbank", "Kestrum.mdb")))
        self.assertTrue(os.path.isfile(self.path("Applikationen", "Kestrum", "Datenbank", "Keywords.txt")))
        self.assertTrue(os.path.isdir(self.path("Applikationen", "Kestrum", "Datenbank", "DBVorlagen")))
        # Every folder the build stages is there, the empty ones too (the update checks them all), and the
        # icons of the preview server's folder listings.
        for top in ("Container", "SharedDll", "Applikationen/Manager", "Applikationen/KnotenHandler", "Hilfe", "Temp"):
            for walked, _, _ in os.walk(os.path.join(self.stage, top)):
                self.assertTrue(os.path.isdir(self.path(os.path.relpath(walked, self.stage))), walked)
        for icon in ("Blank.gif", "File.gif", "Folder.gif", "Prev.gif"):
            with open(self.path("Hilfe", "BrowserFileListIcons", icon), "rb") as gif:
                self.assertEqual(gif.read(6), b"GIF89a", icon)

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
        started = subprocess.run([*self.exec_argv(os.path.join(self.apps, ENTRIES[0])), "Q"], env=dict(self.env, QT_QPA_PLATFORM="offscreen"),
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

        # Installed again, the old data is there, and so are the shortcuts of the last update; purge takes everything.
        self.run_install()
        with open(database, "rb") as db_file:
            self.assertEqual(db_file.read(), database_bytes)
        self.assertEqual(self.menu()["folders"], {"Tools": SHORTCUTS})
        self.run_install("--remove", "--purge")
        self.assertFalse(os.path.exists(self.root))
        self.assertFalse(os.path.exists(self.folders["BORVANE_REGISTRY_DIR"]))
        self.assertEqual(os.listdir(self.apps), [])

    def launch(self, entry, done):
        """Starts a desktop entry through a real launcher and waits until done() holds."""
        # The program started inherits the launcher's output: a file, not a pipe that would wait for its end.
        with open(os.path.join(self.tmp, "launched.txt"), "w+") as said:
            started = subprocess.run(["gio", "launch", entry], env=self.env, stdout=said, stderr=said, timeout=60)
            said.seek(0)
            self.assertEqual(started.returncode, 0, said.read())
        deadline = time.monotonic() + 120
        while not done() and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertTrue(done(), entry)

    def test_into_a_folder_of_the_users_choice(self):
        folder = os.path.join(self.tmp, "Programme mit Leerzeichen & Umlauten äöü, 100 % $HOME", "Telluvo")
        self.run_install(folder)
        self.assertTrue(os.access(os.path.join(folder, "Container", "Pellmoor"), os.X_OK))
        entry = os.path.join(self.apps, ENTRIES[0])
        self.assertEqual(self.exec_argv(entry)[-1], os.path.join(folder, "Container", "Pellmoor"))
        check = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

        # The launcher starts the container, which makes its database; and a shortcut of the engine switch.
        database = os.path.join(folder, "Applikationen", "Kestrum", "Datenbank", "Kestrum.mdb")
        self.env["QT_QPA_PLATFORM"] = "offscreen"
        try:
            self.launch(entry, lambda: os.path.isfile(database))
        finally:
            subprocess.run(["pkill", "-f", "-x", os.path.join(folder, "Container", "Pellmoor")])
        switched = subprocess.run([os.path.join(folder, "Temp", "Engineswitch")], env=self.env, capture_output=True,
                                  text=True, timeout=60)
        self.assertEqual((switched.returncode, switched.stderr), (0, ""))
        machine = os.path.join(self.folders["BORVANE_REGISTRY_DIR"], "HKEY_LOCAL_MACHINE.reg")

        def switched_to_36():
            try:
                with open(machine, encoding="cp1252") as reg:
                    return "dword:00000001" in reg.read()
            except FileNotFoundError:
                return False
        self.launch(os.path.join(self.tools, SHORTCUTS[1]), switched_to_36)

        self.assertIn(folder, self.run_install("--remove", folder))
        self.assertFalse(os.path.exists(os.path.join(folder, "Container")))

    def write_file(self, name, content):
        os.makedirs(os.path.dirname(name), exist_ok=True)
        with open(name, "wb") as out:
            out.write(content)

    def read_file(self, name):
        with open(name, "rb") as text:
            return text.read()

    def test_a_shipped_file_the_user_changed_stays(self):
        self.run_install()
        resources = self.path("Applikationen", "Kestrum", "Ressourcen")
        self.write_file(os.path.join(resources, "qkUtil.js"), b"// meine Fassung\r\n")
        stage_resources = os.path.join(self.stage, "Applikationen", "Kestrum", "Ressourcen")
        self.write_file(os.path.join(stage_resources, "qkUtil.js"), b"// neue Fassung\r\n")
        self.write_file(os.path.join(stage_resources, "qkClientDB.js"), b"// neue Datenbank\r\n")

        said = self.run_install()
        self.assertEqual(self.read_file(os.path.join(resources, "qkUtil.js")), b"// meine Fassung\r\n")
        self.assertEqual(self.read_file(os.path.join(resources, "qkUtil.js.neu")), b"// neue Fassung\r\n")
        self.assertIn(os.path.join(resources, "qkUtil.js"), said)
        self.assertEqual(self.read_file(os.path.join(resources, "qkClientDB.js")), b"// neue Datenbank\r\n")
        # Installed once more, the file the user has not touched since is replaced as before.
        self.write_file(os.path.join(stage_resources, "qkClientDB.js"), b"// noch neuer\r\n")
        self.run_install()
        self.assertEqual(self.read_file(os.path.join(resources, "qkClientDB.js")), b"// noch neuer\r\n")
        self.assertEqual(self.read_file(os.path.join(resources, "qkUtil.js")), b"// meine Fassung\r\n")

        # Removal keeps the changed one and takes the one the installation put there.
        self.run_install("--remove")
        self.assertEqual(self.read_file(os.path.join(resources, "qkUtil.js")), b"// meine Fassung\r\n")
        self.assertFalse(os.path.exists(os.path.join(resources, "qkClientDB.js")))

    def test_the_data_folders_the_settings_name(self):
        self.run_install()
        # The user moved the resource folder outside the installation, as the settings sheet does.
        moved = os.path.join(self.tmp, "Meine Daten ä", "Ressourcen")
        os.makedirs(os.path.dirname(moved))
        shutil.move(self.path("Applikationen", "Kestrum", "Ressourcen"), moved)
        self.write_file(os.path.join(moved, "logo.gif"), b"GIF89a")
        with open(self.path("Applikationen.ini"), "ab") as ini:
            ini.write(("\r\n[Kestrum]\r\nResourceDirectory=" + moved + "\r\n").encode("cp1252"))
        self.write_file(os.path.join(self.stage, "Applikationen", "Kestrum", "Ressourcen", "qkClientDB.js"), b"// neu\r\n")

        self.run_install()
        self.assertEqual(self.read_file(os.path.join(moved, "qkClientDB.js")), b"// neu\r\n")
        self.assertFalse(os.path.exists(self.path("Applikationen", "Kestrum", "Ressourcen")))

        said = self.run_install("--remove")
        self.assertIn(moved, said)
        self.assertFalse(os.path.exists(os.path.join(moved, "qkClientDB.js")))
        self.assertEqual(os.listdir(moved), ["logo.gif"])
        self.run_install()
        said = self.run_install("--remove", "--purge")
        self.assertFalse(os.path.exists(self.root))
        self.assertIn(moved, said)
        self.assertTrue(os.path.isfile(os.path.join(moved, "logo.gif")))

    def test_two_installations_of_one_user(self):
        self.run_install()
        registry = os.path.join(self.folders["BORVANE_REGISTRY_DIR"], "HKEY_CURRENT_USER.reg")
        self.write_file(registry, b"REGEDIT4\r\n")
        second = os.path.join(self.tmp, "Zweite")
        said = self.run_install(second)
        self.assertIn(self.root, said)
        self.assertEqual(self.entry_installation(), second)

        # The second one goes with its data: the first keeps the settings and gets the menu back.
        said = self.run_install("--remove", "--purge", second)
        self.assertFalse(os.path.exists(second))
        self.assertEqual(self.read_file(registry), b"REGEDIT4\r\n")
        self.assertIn(self.folders["BORVANE_REGISTRY_DIR"], said)
        self.assertEqual(self.entry_installation(), self.root)
        self.assertEqual(self.menu()["entries"], sorted(ENTRIES))

        # Removing one that does not hold the menu leaves the menu alone.
        self.run_install(second)
        self.run_install(self.root)
        self.run_install("--remove", second)
        self.assertEqual(self.entry_installation(), self.root)
        self.run_install("--remove", "--purge", second)
        self.assertTrue(os.path.isfile(registry))

        # The last one takes the settings along.
        self.run_install("--remove", "--purge")
        self.assertFalse(os.path.exists(self.folders["BORVANE_REGISTRY_DIR"]))
        self.assertEqual(os.listdir(self.apps), [])

    def test_refusals(self):
        for args, said in [(["--remove"], "no installation"), (["--purge"], "--purge goes with --remove"),
                           (["--bogus"], "unknown option"),
                           ([os.path.join(self.tmp, "C:\\Programme")], "backslash is not supported")]:
            done = subprocess.run(["sh", INSTALL, *args], env=self.env, capture_output=True, text=True)
            self.assertNotEqual(done.returncode, 0, args)
            self.assertIn(said, done.stderr, args)
        done = subprocess.run(["sh", INSTALL], env=dict(self.env, BORVANE_STAGE=os.path.join(self.tmp, "nichts")),
                              capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("build the project first", done.stderr)


if __name__ == "__main__":
    unittest.main()
