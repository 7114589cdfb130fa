#!/usr/bin/env python3
"""Plans the headless script of a player's first journey through the game.

Like plan_shots.py it builds the script one step at a time from the dumps of
reproducible runs. The journey: launch, Play on the main menu, level 1 on the
map and its start dialog's Play, the wait scene, level 1 with its tutorial
(tapped through), a bomb armed
for a shot, shots until the level runs out of them once, three shots bought
on the revive dialog (the first a colour ball), the goal finished, the
result dialog's "next", level 2's start dialog and its Play, level 2 with
its tutorial, the pause dialog and its
way back to the map. Buttons are tapped by name; shots are touches.

  plan_journey.py VOROD SEED OUT.json [--save-margin K]

--save-margin: before the revive no shot may leave fewer goal items than this
(a trial run tells), so the level runs out of shots and the three revive
shots (armed with the colour ball, fireball and bomb, each aimed by trial)
finish the goal (default 5).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import plan_shots  # noqa: E402

WAIT = 30                   # frames to look again when nothing is to be done
FIRST_LEVEL_FRAME = 120     # the walk below has opened level 1's start dialog by then
WALK = [{"frame": 30, "type": "tap", "widget": "btn_play"},
        {"frame": 60, "type": "tap", "tag": 6001}]


def tap(frame, widget):
    return [{"frame": frame, "type": "tap", "widget": widget}]


def run(vorod, args, script, frames):
    with tempfile.TemporaryDirectory() as folder:
        script_path = os.path.join(folder, "script.json")
        dump_path = os.path.join(folder, "dump.json")
        with open(script_path, "w") as out:
            json.dump(script, out)
        command = [vorod, "--headless", "--seed", str(args.seed), "--frames", str(frames), "--script", script_path,
                   "--dump", dump_path, "--save", os.path.join(folder, "save")]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(dump_path) as dump:
            return json.load(dump)


def bank_shots():
    """Aims at the side walls, for when no bubble can be hit quietly."""
    return [(0, x, y) for y in (640.0, 760.0, 880.0) for x in (24.0, 696.0)]


def dialog(level, name):
    for entry in level.get("dialogs", []):
        if entry.get("dialog") == name and entry.get("visible"):
            return entry
    return None


def start_dialog_takes_play(state):
    """The level start dialog is up on the map and its Play takes a tap."""
    screen = state.get("screen") or {}
    if not (screen.get("root") or {}).get("levelStartDialog"):
        return False
    for entry in screen.get("dialogs", []):
        if entry.get("class") != "PapawsSelected":
            continue
        return any(b["name"] == "level_start_bt" and b["touchable"] for b in entry["buttons"])
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vorod")
    parser.add_argument("seed", type=int)
    parser.add_argument("out")
    parser.add_argument("--save-margin", type=int, default=5)
    args = parser.parse_args()

    script, frame = list(WALK), FIRST_LEVEL_FRAME
    skill_used = revived = paused = False
    revive_skills = ["main_skill3_pic", "main_skill2_pic", "main_skill1_pic"]
    log = []
    for _ in range(400):
        state = run(args.vorod, args, script, frame)
        level = state.get("level") or {}
        board = state.get("board") or {}
        if not level:
            if paused:
                break  # left the level for the map
            if start_dialog_takes_play(state):
                script += tap(frame, "level_start_bt")
                frame += 60
                log.append((frame, "start dialog: play"))
                continue
            frame += WAIT
            continue
        guide = dialog(level, "VorodGuidUi")
        result = dialog(level, "VorodFinallyGame")
        revive = dialog(level, "VorodReborn")
        pause = dialog(level, "VorodLullGame")
        if guide and not guide.get("finger") and not guide.get("finished") and "guid_skip_pic" in guide["buttons"]:
            script += tap(frame, "guid_skip_pic")
            frame += 20
            log.append((frame, "tutorial page"))
            continue
        if level["level"] == 1:
            if result:
                if "btn_continue" not in result["buttons"]:
                    frame += WAIT
                    continue
                script += tap(frame, "btn_continue")
                frame += 120
                log.append((frame, "result: next"))
                continue
            if revive:
                script += tap(frame, "reborn_btn_buy")
                frame += 90
                revived = True
                log.append((frame, "revive bought"))
                continue
            if level["outcome"]["result"] != "none" or not board.get("launcher", {}).get("shooter"):
                frame += WAIT
                continue
            goal_key = plan_shots.goal_key_of(1, None)
            key = board["launcher"]["shooter"]
            goal_left = level["goalNumber"] - level["sign_gain_goal"]
            # The bomb goes where the goal is not; then the goal is played
            # down to the margin and the rest of the shots are wasted.
            quiet = not revived and (not skill_used or goal_left <= args.save_margin)
            if not skill_used:
                script += tap(frame, "main_skill1_pic")
                frame += 10
                skill_used = True
                key = goal_key if quiet else key
                log.append((frame, "bomb armed"))
            if revived and revive_skills:
                # The revive's shots go with the skills left: colour ball,
                # fireball, bomb.
                widget = revive_skills.pop(0)
                script += tap(frame, widget)
                frame += 10
                key = goal_key
                log.append((frame, widget + " armed"))
            def left_after(candidate):
                trial = script + plan_shots.tap(frame, round(candidate[1], 1), round(candidate[2], 1))
                after = run(args.vorod, args, trial, frame + 2 * plan_shots.FRAMES_PER_SHOT).get("level") or {}
                if after.get("outcome", {}).get("result", "none") == "won" or after.get("levelEnding"):
                    return 0
                return after.get("goalNumber", 0) - after.get("sign_gain_goal", 0)

            aim = None
            if revived:
                # The revive's three shots must finish the goal: the aim that
                # takes most of it, by trial.
                aims = plan_shots.aims_for(board, key, goal_key, 6) + bank_shots()
                aim = min(aims, key=left_after)
            elif not quiet:
                aim = plan_shots.aim_for(board, key, goal_key)
                # Before the revive a shot may not leave fewer than the
                # margin's items: the level must run out of shots first.
                if aim is not None and not revived and left_after(aim) < args.save_margin:
                    aim = None
                    quiet = True
            if quiet:
                aims = plan_shots.quiet_aims(board, key, 6) + bank_shots()
                aim = aims[0]
                if not revived:
                    # Even a wasted shot may drop the goal's last items.
                    aim = next((a for a in aims if left_after(a) >= 1), aim)
            if aim is None:
                aim = (0, 360.0, 1000.0)
            script += plan_shots.tap(frame, round(aim[1], 1), round(aim[2], 1))
            frame += plan_shots.FRAMES_PER_SHOT
            continue
        # The next level: pause, then the map.
        if pause:
            if not pause.get("buttonsEnabled"):
                frame += WAIT
                continue
            script += tap(frame, "btn_menu")
            frame += 120
            paused = True
            log.append((frame, "pause: map"))
            continue
        if board.get("readyForPlay"):
            script += tap(frame, "main_pause_bt")
            frame += 60
            log.append((frame, "pause button"))
            continue
        frame += WAIT
    frame += 120
    with open(args.out, "w") as out:
        json.dump(script, out, indent=1)
    print(json.dumps({"frames": frame, "steps": log}))


if __name__ == "__main__":
    sys.exit(main())
