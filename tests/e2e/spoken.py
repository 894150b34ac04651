"""Orca, the screen reader, run for a test in a home of its own, and what it speaks, read from its debug log
(the lines "SPEECH OUTPUT: '...'"). Speech goes through speech-dispatcher and espeak-ng to ALSA's null
device. Orca's own words (role names, "notification") are in English."""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{")


class Orca:
    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="orca-")
        self.log_path = os.path.join(self.home, "orca.log")
        self.process = None
        self.spoken = []  # every utterance so far, in order
        self.read_up_to = 0  # how many of them a test has looked at
        self._log = None
        self._partial = ""

    @staticmethod
    def release():
        """Orca's major release, from its own word ("43.1"; "Orca version 48.1, AT-SPI2 version: ...")."""
        words = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
        return int(re.search(r"(\d+)\.\d", words).group(1))

    def environment(self):
        """Private home and desktop directories, in English, for Orca and the program it reads."""
        paths = {name: os.path.join(self.home, name.lower()) for name in
                 ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR")}
        for path in paths.values():
            os.makedirs(path, mode=0o700, exist_ok=True)
        return dict(os.environ, **paths, GSETTINGS_BACKEND="memory", LANG="C.UTF-8", LANGUAGE="",
                    LC_ALL="C.UTF-8")

    def start(self):
        env = self.environment()
        with open(os.path.join(env["HOME"], ".asoundrc"), "w") as asoundrc:
            asoundrc.write("pcm.!default { type null }\n")
        # speech-dispatcher sounds through ALSA (the null device), not through a PulseAudio there is not.
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd, exist_ok=True)
        with open("/etc/speech-dispatcher/speechd.conf") as system, \
                open(os.path.join(speechd, "speechd.conf"), "w") as own:
            own.write(system.read() + '\nAudioOutputMethod "alsa"\n')
        preferences = os.path.join(self.home, "preferences")
        os.makedirs(preferences, exist_ok=True)
        self.process = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "orca_launch.py"), self.log_path,
                                         preferences], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.home, "orca.err"), "w"))
        self.env = env
        return self.wait_for("Screen reader on", 60)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        # speech-dispatcher outlives its clients for a while: stop this one, by its pid.
        pid_file = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(pid_file) as f:
                os.kill(int(f.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass
        shutil.rmtree(self.home, ignore_errors=True)

    def _read(self):
        if self._log is None:
            if not os.path.exists(self.log_path):
                return
            self._log = open(self.log_path, encoding="utf-8", errors="replace")
        chunk = self._log.read()
        if not chunk:
            return
        lines = (self._partial + chunk).split("\n")
        self._partial = lines.pop()
        for line in lines:
            match = SPOKEN.search(line)
            if match:
                self.spoken.append(match.group(1))

    def spoken_so_far(self):
        """How many utterances Orca has spoken so far, its log read up to now."""
        self._read()
        return len(self.spoken)

    def log_size(self):
        """Where Orca's debug log ends now, to read what it writes from there on (log_text)."""
        return os.path.getsize(self.log_path)

    def log_text(self, since=0):
        """Orca's debug log, from the place since (log_size) on."""
        with open(self.log_path, "rb") as log:
            log.seek(since)
            return log.read().decode("utf-8", errors="replace")

    def wait_for(self, text, seconds=30, exact=False):
        """Waits until Orca speaks an utterance holding text, or one of the texts of a tuple (or just text,
        blanks around it aside: Orca 43 echoes Tab as "tab ", Orca 48 as "tab"), after those already looked
        at; returns the utterances up to it (and marks them looked at), or None when the time is up."""
        texts = text if isinstance(text, tuple) else (text,)
        deadline = time.time() + seconds
        while True:
            self._read()
            for i in range(self.read_up_to, len(self.spoken)):
                if any(t == self.spoken[i].strip() or (not exact and t in self.spoken[i]) for t in texts):
                    heard = self.spoken[self.read_up_to:i + 1]
                    self.read_up_to = i + 1
                    return heard
            if time.time() > deadline or (self.process and self.process.poll() is not None):
                return None
            time.sleep(0.05)


# espeak-ng's French voice looks up a letter it spells out as a word of its own ("mV": 'm' [_!Em], 'v' [ve]);
# French has three words of one letter.
SPELLED = re.compile(r"^Found: '_?([^\W\d_])' ", re.MULTILINE)
ONE_LETTER_WORDS = {"à", "a", "y"}


def not_in_words(utterances):
    """The utterances that the French synthesizer would not read as words: a letter or a symbol spelled out
    letter by letter, as espeak-ng's trace of its reading shows, or a number with a minus sign, which it drops.
    What follows a tab is a menu item's key, whose name ("F1", "Alt+F4") is spelled as it should be.
    (The marks of espeak-ng's phonemes alone cannot tell: its "_!" also stands for the break before a word
    that begins with a vowel.)"""
    wrong = []
    for utterance in dict.fromkeys(utterances):
        said = utterance.split("\t")[0]
        trace = subprocess.run(["espeak-ng", "-v", "fr", "-q", "-X", said], capture_output=True, text=True,
                               check=True).stdout
        spelled = [letter for letter in SPELLED.findall(trace) if letter.lower() not in ONE_LETTER_WORDS]
        if spelled or re.search(r"-\s*\d", said):
            wrong.append(f"{utterance!r} (spelled: {' '.join(spelled)})" if spelled else repr(utterance))
    return wrong

