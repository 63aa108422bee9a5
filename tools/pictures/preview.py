"""Mock-ups of the written pictures at the sizes the windows show them, with sample text laid over."""

import os

from PIL import Image, ImageDraw, ImageFont

from canvas import FONT_DIR_OTF
from map_geometry import markers

CHANCERY = os.path.join(FONT_DIR_OTF, "Z003-MediumItalic.otf")
SAMPLE_STORY = ("  Приветствую тебя, благородный незнакомец! Буря бросила мой корабль на мель у этого "
                "острова, и трюм набирает воду.\n  Мой канонир клянётся, что старый пират зарыл здесь "
                "клад. Карта покажет, где он лежит, но на пути много ловушек.\n  Три дороги ведут к "
                "сокровищу: первая самая короткая, но и самая трудная.")


def wrap(draw, text, fnt, width):
    lines = []
    for para in text.split("\n"):
        line = ""
        for word in para.split(" "):
            trial = (line + " " + word) if line else word
            if draw.textlength(trial, font=fnt) <= width or not line:
                line = trial
            else:
                lines.append(line)
                line = word
        lines.append(line)
    return lines


def shadow_text(draw, xy, text, fnt, anchor="la"):
    draw.text((xy[0] + 2, xy[1] + 2), text, font=fnt, fill=(128, 128, 128), anchor=anchor)
    draw.text(xy, text, font=fnt, fill=(0, 0, 0), anchor=anchor)


def write_previews(out_dir, ship, stored):
    os.makedirs(out_dir, exist_ok=True)
    written = []

    # Story panel: parchment, story text, seal and Go plate.
    story = Image.new("RGB", (389, 512), (212, 208, 200))
    story.paste(Image.open(os.path.join(ship, "Fon.jpg")).resize((380, 504), Image.BILINEAR), (4, 3))
    d = ImageDraw.Draw(story)
    fnt = ImageFont.truetype(CHANCERY, 16)
    y = 34
    for line in wrap(d, SAMPLE_STORY, fnt, 337):
        d.text((36, y), line, font=fnt, fill=(0, 0, 0))
        y += 19
    seal = Image.open(os.path.join(stored, "seal.png"))
    story.paste(seal, (220, 443), seal)
    story.paste(Image.open(os.path.join(stored, "go.jpg")), (300, 474))

    # Road-choice panel: palm beach, prompt, three radio buttons, Go plate.
    road = Image.new("RGB", (389, 512), (212, 208, 200))
    road.paste(Image.open(os.path.join(ship, "Palm.jpg")).resize((378, 503), Image.BILINEAR), (4, 4))
    d = ImageDraw.Draw(road)
    d.text((220, 306), "Please choice you road", font=ImageFont.truetype(CHANCERY, 19), fill=(0, 0, 0))
    for x in (200, 272, 336):
        d.ellipse([x + 9, 369, x + 22, 382], fill=(255, 255, 255), outline=(90, 90, 90))
    road.paste(Image.open(os.path.join(ship, "Go3.jpg")), (300, 475))
    sheet = Image.new("RGB", (800, 520), (60, 60, 60))
    sheet.paste(story, (4, 4))
    sheet.paste(road, (405, 4))
    written.append(os.path.join(out_dir, "intro.png"))
    sheet.save(written[-1])

    # Message window: parchment squeezed to 446x148, each outcome's text.
    parchment = Image.open(os.path.join(stored, "parchment.jpg")).resize((446, 148), Image.BILINEAR)
    skull = Image.open(os.path.join(stored, "skull.jpg")).resize((105, 105), Image.BILINEAR)
    bold = ImageFont.truetype(CHANCERY, 32)
    msgs = Image.new("RGB", (910, 320), (60, 60, 60))
    for k, (text, place) in enumerate([("Well done, old chap!", (72, 56)),
                                       ("Ups! Wrong answer!\nYour chance decreases,\nbe careful!", (225, 16)),
                                       ("Sorry, you are dead.\nGame over!", (160, 40))]):
        win = Image.new("RGB", (450, 152), (212, 208, 200))
        win.paste(parchment, (2, 2))
        d = ImageDraw.Draw(win)
        if k == 1:
            for i, line in enumerate(text.split("\n")):
                shadow_text(d, (225, 18 + 36 * i), line, bold, anchor="ma")
        elif k == 2:
            for i, line in enumerate(text.split("\n")):
                shadow_text(d, (160, 44 + 36 * i), line, bold, anchor="ma")
            win.paste(skull, (328, 24))
        else:
            shadow_text(d, place, text, bold)
        msgs.paste(win, ((k % 2) * 455 + 2, (k // 2) * 158 + 2))
    written.append(os.path.join(out_dir, "message.png"))
    msgs.save(written[-1])

    # Question window: the parchment stretched to 394x330 with black text.
    q = Image.open(os.path.join(ship, "Fon.jpg")).resize((394, 330), Image.BILINEAR)
    d = ImageDraw.Draw(q)
    qfont = ImageFont.truetype(CHANCERY, 20)
    for i, line in enumerate(["Yesterday I ___ (to go) to the", "market and ___ (to buy) apples.", "",
                              "1) went, bought", "2) go, buy", "3) have gone, bought", "4) was going, buy"]):
        d.text((30, 30 + 28 * i), line, font=qfont, fill=(0, 0, 0))
    written.append(os.path.join(out_dir, "question.png"))
    q.save(written[-1])

    # Map with every cross shown, as if the pointer rested on each spot in turn.
    island = Image.open(os.path.join(ship, "map.jpg")).convert("RGB")
    written.append(os.path.join(out_dir, "map.png"))
    island.save(written[-1])
    hovered = island.copy()
    for m in markers():
        cross = Image.open(os.path.join(ship, "cross", f"cross{m.tag}.png"))
        hovered.paste(cross, (m.left, m.top), cross)
    written.append(os.path.join(out_dir, "map_hover.png"))
    hovered.save(written[-1])

    # Go plates, enlarged four times.
    go = Image.new("RGB", (3 * 85 + 10, 35), (230, 214, 170))
    for k, name in enumerate(["Go1.jpg", "Go2.jpg", "Go3.jpg"]):
        go.paste(Image.open(os.path.join(ship, name)), (5 + 85 * k, 5))
    written.append(os.path.join(out_dir, "go.png"))
    go.resize((go.width * 4, go.height * 4), Image.NEAREST).save(written[-1])
    return written
