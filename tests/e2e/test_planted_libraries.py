"""Orbitarium.scr run from a folder where someone left libraries named like those its process loads (a
Downloads folder): with Wine told to prefer such copies, as Windows does for every library that is not
one of its KnownDLLs, no mode of the saver loads any of them, whoever asks for them (the saver, its
runtime before WinMain, or the system's own code on its behalf).

The names come from the loader: every mode runs once in a clean folder under Wine's loader trace, and
every library the saver's process loaded is planted, except Windows' KnownDLLs and the libraries they
bring (Windows always takes those from its system folder) and parts of Wine itself; so are the names
the saver asks for that a clean prefix does not hold (the 3dfx drivers, the Windows 95/98 password
libraries). Then every mode runs again among the copies. Each copy is the marker test library
(tests/windows/fakes), which appends its file name to loads.txt in its folder when it is loaded.
"""
import os
import re
import shutil
import tempfile
import unittest

import harness

SCR = harness.SCR
FAKES = os.environ.get("ORBITARIUM_FAKES") or os.path.join(os.path.dirname(SCR), "tests", "windows", "fakes")
MARKER = os.path.join(FAKES, "marker", "marker.dll")

# Windows' KnownDLLs, and the system libraries they load (taken from the system folder with them).
KNOWN_DLLS = {
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll", "gdi32.dll",
    "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll",
    "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll", "setupapi.dll",
    "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll",
    "ntdll.dll", "kernelbase.dll", "ucrtbase.dll", "win32u.dll", "gdi32full.dll", "msvcp_win.dll",
    "bcryptprimitives.dll", "cfgmgr32.dll",
}
# Wine's own: its display driver, its zlib, and version.dll, which Wine's user32 loads as a process
# starts, before any code of the saver runs (Windows' does not), so that a copy of it cannot be judged here.
WINE_PARTS = {"zlib1.dll", "version.dll"}
# Asked for by the saver, but not in a clean prefix: the Glide runtimes and 3dfx drivers it probes for,
# the Windows 95/98 password libraries.
ASKED_FOR_BY_NAME = {"glide2x.dll", "glide3x.dll", "3dfxvgl.dll", "3dfxogl.dll", "3dfxgl.dll", "password.cpl",
                     "mpr.dll"}

LOADED = re.compile(r'^([0-9a-f]+):[0-9a-f]+:trace:loaddll:\w+ Loaded L"([^"]+)"', re.IGNORECASE)


def loaded_by_the_saver(trace, scr_name):
    """The file names the saver's process loaded, from a loader trace of every process of the launch
    (lines "pid:tid:trace:loaddll:... Loaded L"path""), lower case."""
    lines = [m.groups() for m in map(LOADED.match, trace.splitlines()) if m]
    saver = {pid for pid, path in lines if path.lower().endswith("\\" + scr_name.lower())}
    return {path.replace("\\\\", "\\").rsplit("\\", 1)[-1].lower() for pid, path in lines if pid in saver}


def worth_planting(name):
    return name not in KNOWN_DLLS and name not in WINE_PARTS and not name.endswith((".drv", ".exe", ".scr"))


class PlantedLibraries(harness.SessionTestCase):
    # (what, command-line words, stored options, how the run ends)
    MODES = [("/p", ["/p", "1234"], {}, "by itself"),
             ("/c", ["/c"], {}, "dialog"),
             ("/s tour, 3dfx on", ["/s"], {"AutoPilot": 1, "3dfx": 1}, "saver"),
             ("/s tour, 3dfx off", ["/s"], {"AutoPilot": 1, "3dfx": 0}, "saver"),
             ("/s manual, 3dfx on", ["/s"], {"AutoPilot": 0, "3dfx": 1}, "saver"),
             ("/s manual, 3dfx off", ["/s"], {"AutoPilot": 0, "3dfx": 0}, "saver"),
             ("/a", ["/a"], {}, "by itself")]

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="orbitarium-downloads-")
        shutil.copy(SCR, self.folder)
        self.session.scr = os.path.join(self.folder, os.path.basename(SCR))

    def tearDown(self):
        self.end_saver_left_running()
        self.session.reg_delete_key()
        shutil.rmtree(self.folder, ignore_errors=True)
        self.session.scr = os.path.abspath(SCR)

    def run_mode(self, words, options, ending, extra_env):
        """Runs one mode from the folder, as the current directory too; returns what it printed."""
        self.session.reg_delete_key()
        for name, value in options.items():
            self.session.reg_set(name, value)
        self.session.launch(*words, cwd=self.folder, extra_env=extra_env)
        if ending == "dialog":
            self.session.key(self.session.wait_window("Orbitarium Settings", timeout=60), "Escape")
        elif ending == "saver":
            window = self.session.wait_window("Orbitarium", timeout=60)
            self.session.wait_frames(count=4)
            self.session.key(window, "Escape")
        self.assertExitCode(0, timeout=30, what=" ".join(words))
        return self.session.printed()

    def test_no_mode_loads_a_library_left_beside_the_saver(self):
        names = set(ASKED_FOR_BY_NAME)
        for what, words, options, ending in self.MODES:
            trace = self.run_mode(words, options, ending, {"WINEDEBUG": "+loaddll,+pid"})
            loaded = loaded_by_the_saver(trace, os.path.basename(SCR))
            self.assertIn("kernel32.dll", loaded, "%s: no loader trace of the saver's process" % what)
            names |= {name for name in loaded if worth_planting(name)}
        # The trace reached the libraries loaded late, by the saver and on its behalf.
        self.assertTrue({"opengl32.dll", "uxtheme.dll"} <= names, sorted(names))

        for name in names:
            shutil.copy(MARKER, os.path.join(self.folder, name))
        overrides = "mscoree,mshtml=;%s=n,b" % ",".join(name[:-4] if name.endswith(".dll") else name
                                                        for name in sorted(names))
        log = os.path.join(self.folder, "loads.txt")
        planted_loads = []
        for what, words, options, ending in self.MODES:
            self.run_mode(words, options, ending, {"WINEDLLOVERRIDES": overrides})
            if os.path.exists(log):
                with open(log) as f:
                    planted_loads += ["%s: %s" % (what, line.strip()) for line in f if line.strip()]
                os.remove(log)
        self.assertEqual(planted_loads, [], "libraries loaded from the saver's folder (%d planted: %s)"
                         % (len(names), " ".join(sorted(names))))


if __name__ == "__main__":
    unittest.main()
