#!/usr/bin/env python3
"""The rules by which tune_levels.py sets a level's shots and stars, played on
a resource folder of three small levels and hand-made game reports.

  tune_levels_test.py TUNE_LEVELS.PY
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

LEVEL = """{
  "bubble": [{"key": "red", "x": 0, "y": 0, "T": 0, "I": 0, "C": 0, "F": "N"}],
  "Star": {"star1": 1500, "star2": 4000, "star3": 7000},
  "LevelType": {"Type": 1, "Number": 10, "Key": "red"},
  "BallNumber": 25
}
"""


def game(level, seed, reached, shots_taken, score, player="human"):
    return {"level": level, "seed": seed, "player": player, "result": "won" if reached else "out_of_shots",
            "goalReached": reached, "stars": 0, "score": score, "shotsLeft": 0, "shotsTaken": shots_taken}


class TuneLevels(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.resources = os.path.join(self.folder.name, "Resources")
        os.makedirs(os.path.join(self.resources, "Level"))
        for level in (1, 2, 3):
            with open(self.level_path(level), "w") as out:
                out.write(LEVEL)

    def tearDown(self):
        self.folder.cleanup()

    def level_path(self, level):
        return os.path.join(self.resources, "Level", "Level_%d.json" % level)

    def level(self, level):
        with open(self.level_path(level)) as source:
            return json.load(source)

    def reports(self, name, games):
        path = os.path.join(self.folder.name, name)
        with open(path, "w") as out:
            for entry in games:
                out.write(json.dumps(entry) + "\n")
        return path

    def run_script(self, *args):
        done = subprocess.run([sys.executable, SCRIPT, "--resources", self.resources] + list(args),
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stderr

    def test_shots_meet_the_curve_and_the_bots_recorded_game_and_level_one_keeps_its_own(self):
        # Twenty games a level with 99 shots; game n needs n shots. Of three
        # levels, level 2 aims at 75 % and level 3 at 55 %.
        human = [game(level, seed, True, seed, 10000) for level in (1, 2, 3) for seed in range(1, 21)]
        bot = [
            game(2, 1, True, 16, 9000, "bot"),   # its recorded game needs more than the curve gives
            game(2, 2, True, 40, 9000, "bot"),   # other seeds do not count
            game(3, 1, True, 3, 9000, "bot"),
            game(3, 2, False, 99, 500, "bot"),
        ]
        self.run_script("shots", self.reports("human99.jsonl", human), "--bot", self.reports("bot99.jsonl", bot))
        cases = [(1, 25), (2, 18), (3, 11)]
        for level, shots in cases:
            with self.subTest(level=level):
                self.assertEqual(self.level(level)["BallNumber"], shots)

    def test_a_few_games_astray_are_not_chased(self):
        # Level 3 of three aims at 55 %: 11 of 20 games. Ten need 4 shots, the
        # rest 90: half again what 50 % need (4), plus two.
        human = [game(3, seed, True, 4 if seed <= 10 else 90, 10000) for seed in range(1, 21)]
        human += [game(level, 1, True, 1, 10000) for level in (1, 2)]
        stderr = self.run_script("shots", self.reports("human99.jsonl", human))
        self.assertEqual(self.level(3)["BallNumber"], 8)
        self.assertIn("level 3", stderr)

    def test_levels_won_too_often_with_their_own_shots_lose_the_shots_their_winners_had_left(self):
        for level, shots in ((2, 12), (3, 10)):
            with open(self.level_path(level), "w") as out:
                out.write(LEVEL.replace('"BallNumber": 25', '"BallNumber": %d' % shots))
        # Level 3 aims at 55 %, 11 of 20 games: 16 won, with 0, 0, 1, 1 ... 7, 7 shots left.
        played = [dict(game(3, seed, True, 5, 10000), shotsLeft=(seed - 1) // 2) for seed in range(1, 17)]
        played += [game(3, seed, False, 10, 900) for seed in range(17, 21)]
        # Level 2 aims at 75 %: every game won with 5 left, but the bot's recorded game needs 8.
        played += [dict(game(2, seed, True, 7, 10000), shotsLeft=5) for seed in range(1, 21)]
        played += [dict(game(1, seed, True, 1, 10000), shotsLeft=24) for seed in range(1, 21)]
        bot = [game(2, 1, True, 8, 9000, "bot"), game(3, 1, True, 5, 9000, "bot")]
        self.run_script("refine", self.reports("human.jsonl", played), "--bot", self.reports("bot99.jsonl", bot))
        cases = [(1, 25), (2, 10), (3, 8)]
        for level, shots in cases:
            with self.subTest(level=level):
                self.assertEqual(self.level(level)["BallNumber"], shots)

    def test_stars_follow_the_winning_scores_and_star_one_stays_under_the_bots_weakest_win(self):
        # Forty winning scores 10000, 11000 ... 49000 and two games short of the goal.
        human = [game(level, seed, True, 5, 9000 + 1000 * seed) for level in (1, 2, 3) for seed in range(1, 41)]
        human += [game(level, 41, False, 20, 99000) for level in (2, 3)]
        bot = [
            game(2, 1, True, 3, 6000, "bot"),    # 85 % of 6000 is under the players' 3 %
            game(2, 2, True, 3, 30000, "bot"),
            game(2, 3, False, 20, 100, "bot"),   # short of the goal: not a win to keep
            game(3, 1, True, 3, 20000, "bot"),   # 17000 is above it
        ]
        self.run_script("stars", self.reports("human.jsonl", human), "--bot", self.reports("bot.jsonl", bot))
        cases = [
            (1, {"star1": 1500, "star2": 4000, "star3": 7000}),
            (2, {"star1": 5100, "star2": 29500, "star3": 46000}),
            (3, {"star1": 11000, "star2": 29500, "star3": 46000}),
        ]
        for level, stars in cases:
            with self.subTest(level=level):
                self.assertEqual(self.level(level)["Star"], stars)
        # Only the thresholds changed: the rest of the file is as it was.
        with open(self.level_path(2)) as source:
            text = source.read()
        self.assertEqual(re.sub(r'"Star": *\{[^}]*\}', "", text), re.sub(r'"Star": *\{[^}]*\}', "", LEVEL))


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
