#!/usr/bin/env python3
"""Writes the program's pictures as SVG files beside this script.

Every picture is drawn here in the program's palette: flat fills and 2 px line icons. Sizes
are in points (the SVG's width and height); the program renders them at 2x. Run it after
changing a drawing; the generated files are kept in the repository.
"""
import os

PRIMARY = "#1A8FE3"
PRESSED = "#1573BA"
DEEP = "#10609C"
ACCENT = "#FF6A00"
ACCENT_PRESSED = "#D95A00"
BACKGROUND = "#F2F3F5"
WHITE = "#FFFFFF"
SEPARATOR = "#E3E5E8"
TEXT = "#222222"
SECONDARY = "#666666"
HINT = "#999999"
PLACEHOLDER = "#E9EBEE"
SELECTED = "#E6EEF6"
TINT = "#E8F3FC"
PANEL = "#33414F"
PANEL_DARK = "#2A3642"
PANEL_TITLE = "#26323E"
FOOTER_TEXT = "#576C89"
FONT = "Noto Sans CJK SC"

PICTURES = {}


def picture(name, w, h):
    def register(draw):
        PICTURES[name] = (w, h, draw)
        return draw
    return register


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def rect(x, y, w, h, fill, r=0, stroke=None, sw=1):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}"{s}/>'


def line_icon(paths, color, sw=2):
    return (f'<g fill="none" stroke="{color}" stroke-width="{sw}" stroke-linecap="round" '
            f'stroke-linejoin="round">{paths}</g>')


def text(x, y, content, size, color, weight="normal", anchor="middle"):
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'fill="{color}" text-anchor="{anchor}">{content}</text>')


def chevron_down(w, h, color, sw=2):
    return line_icon(f'<polyline points="{sw},{sw} {w / 2},{h - sw} {w - sw},{sw}"/>', color, sw)


# --- navigation bar -------------------------------------------------------------------------

@picture("common_navigationbar_bg", 320, 44)
def _():
    return rect(0, 0, 320, 44, PRIMARY) + rect(0, 43, 320, 1, PRESSED)


@picture("main_navigation_title", 320, 44)
def _():
    return (rect(0, 0, 320, 44, PRIMARY) +
            line_icon('<path d="M121 28 l6 -12 l5 8 l3 -4 l5 8 z"/>', WHITE) +
            text(178, 29, "Pelm旅游", 17, WHITE, "bold"))


@picture("main_searchbar_bg", 320, 44)
def _():
    return rect(0, 0, 320, 44, PRIMARY) + rect(0, 0, 320, 1, PRESSED)


@picture("searchbar_bg1", 320, 44)
def _():
    return rect(0, 0, 320, 44, PLACEHOLDER) + rect(0, 43, 320, 1, SEPARATOR)


def back_button(fill):
    # 39 high so that the back button (39 high) shows it unstretched vertically; the arrow
    # point is on the left, the stretched column at x 25.
    return (f'<path d="M1 19.5 L11 6 Q12 5 14 5 L31 5 Q35 5 35 9 L35 30 Q35 34 31 34 L14 34 '
            f'Q12 34 11 33 Z" fill="{fill}"/>')


@picture("common_navigationbar_backbtn_bg", 36, 39)
def _():
    return back_button(PRESSED)


@picture("common_navigationbar_backbtn_bg_highlight", 36, 39)
def _():
    return back_button(DEEP)


@picture("common_navigationbar_btn_bg", 54, 32)
def _():
    return rect(0, 0, 54, 32, PRESSED, 5)


@picture("common_navigationbar_btn_bg_highlight", 54, 32)
def _():
    return rect(0, 0, 54, 32, DEEP, 5)


def segment(fill, left):
    # One half of a two-button group, 45 x 32, rounded on its outer side.
    if left:
        d = "M5 0 L45 0 L45 32 L5 32 Q0 32 0 27 L0 5 Q0 0 5 0 Z"
        divider = ""
    else:
        d = "M0 0 L40 0 Q45 0 45 5 L45 27 Q45 32 40 32 L0 32 Z"
        divider = rect(0, 6, 1, 20, PRIMARY)
    return f'<path d="{d}" fill="{fill}"/>' + divider


@picture("common_navigationbar_btn_left", 45, 32)
def _():
    return segment(PRESSED, True)


@picture("common_navigationbar_btn_left_highlight", 45, 32)
def _():
    return segment(DEEP, True)


@picture("common_navigationbar_btn_left_selected", 45, 32)
def _():
    return segment(DEEP, True)


@picture("common_navigationbar_btn_right", 45, 32)
def _():
    return segment(PRESSED, False)


@picture("common_navigationbar_btn_right_highlight", 45, 32)
def _():
    return segment(DEEP, False)


STAR = "M10 2 L12.4 7.2 L18 7.8 L13.8 11.6 L15 17.2 L10 14.4 L5 17.2 L6.2 11.6 L2 7.8 L7.6 7.2 Z"


@picture("icon_fav_selected", 20, 20)
def _():
    return f'<path d="{STAR}" fill="{ACCENT}" stroke="{ACCENT}" stroke-width="2" stroke-linejoin="round"/>'


@picture("icon_fav_unselected", 20, 20)
def _():
    return line_icon(f'<path d="{STAR}"/>', WHITE)


@picture("icon_share", 20, 20)
def _():
    return line_icon('<circle cx="5" cy="10" r="2.5"/><circle cx="15" cy="4.5" r="2.5"/>'
                     '<circle cx="15" cy="15.5" r="2.5"/><path d="M7.2 8.8 L12.8 5.7 M7.2 11.2 L12.8 14.3"/>',
                     WHITE)


@picture("icon_new_notice", 26, 17)
def _():
    return rect(1, 1, 24, 15, ACCENT, 7.5) + text(13, 12.5, "NEW", 9, WHITE, "bold")


# --- buttons --------------------------------------------------------------------------------

def flat_button(w, h, fill, border=None, r=6):
    return rect(0.5, 0.5, w - 1, h - 1, fill, r, border)


@picture("common_btn_green", 21, 34)
def _():
    return flat_button(21, 34, PRIMARY)


@picture("common_btn_green_highlight", 21, 34)
def _():
    return flat_button(21, 34, PRESSED)


@picture("common_btn_green2", 21, 31)
def _():
    return flat_button(21, 31, PRIMARY)


@picture("common_btn_orange2", 21, 31)
def _():
    return flat_button(21, 31, ACCENT)


@picture("common_btn_gray", 21, 41)
def _():
    return flat_button(21, 41, WHITE, SEPARATOR, 8)


@picture("common_btn_gray_highlight", 21, 41)
def _():
    return flat_button(21, 41, PLACEHOLDER, SEPARATOR, 8)


@picture("departing_city_btn_highlight", 31, 40)
def _():
    return rect(0, 2, 31, 36, PRESSED, 6)


@picture("telephone_icon", 18, 18)
def _():
    return line_icon('<path d="M4 2.5 L7 2.5 L8.5 6 L6.6 7.4 Q8 10.4 10.6 11.4 L12 9.5 L15.5 11 L15.5 14 '
                     'Q15.5 15.5 14 15.5 Q4.5 15 2.5 4 Q2.5 2.5 4 2.5 Z"/>', WHITE)


@picture("common_remove_icon", 22, 22)
def _():
    return line_icon('<circle cx="11" cy="11" r="8"/><path d="M8 8 L14 14 M14 8 L8 14"/>', HINT)


# --- main page ------------------------------------------------------------------------------

ELEPHANT = ('<path d="M-22 8 Q-24 -14 0 -16 Q22 -16 22 4 L22 16 L14 16 L14 8 L4 8 L4 16 L-4 16 '
            'L-6 8 Q-14 8 -14 14 Q-14 20 -20 18" fill="none" stroke="{c}" stroke-width="2" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<circle cx="-10" cy="-4" r="1.5" fill="{c}"/>'
            '<path d="M-2 -12 Q10 -12 10 -2 Q2 0 -2 -6" fill="none" stroke="{c}" stroke-width="2" '
            'stroke-linejoin="round"/>')


@picture("common_background_elephant", 320, 480)
def _():
    return (rect(0, 0, 320, 480, BACKGROUND) +
            f'<g transform="translate(160 70)">{ELEPHANT.format(c="#C9CED6")}</g>' +
            text(160, 112, "Pelm旅游 · 说走就走", 12, "#B4BAC3"))


@picture("common_background_1", 320, 1024)
def _():
    return rect(0, 0, 320, 1024, BACKGROUND)


CHANNELS = {
    # name: (label, icon paths in a 28 x 28 box, colour)
    "btn_main_trip_local_around": ("周边游", '<circle cx="14" cy="14" r="11"/><path d="M18.5 9.5 L15.5 15.5 '
                                   'L9.5 18.5 L12.5 12.5 Z"/>', "#2BB673"),
    "btn_main_trip_inland": ("国内游", '<path d="M2 24 L10 10 L15 17 L19 12 L26 24 Z"/><circle cx="20" cy="5" r="2.5"/>',
                             PRIMARY),
    "btn_main_trip_outbound": ("出境游", '<path transform="rotate(45 14 14)" d="M14 2.5 Q15.8 2.5 15.8 5.5 L15.8 10.5 '
                               'L25 15.5 L25 18 L15.8 15.5 L15.8 21 L18.5 23.2 L18.5 25 L14 24 L9.5 25 L9.5 23.2 '
                               'L12.2 21 L12.2 15.5 L3 18 L3 15.5 L12.2 10.5 L12.2 5.5 Q12.2 2.5 14 2.5 Z"/>', "#7B61FF"),
    "btn_main_trip_destinate": ("当地游", '<path d="M14 26 Q5 16 5 11 Q5 3 14 3 Q23 3 23 11 Q23 16 14 26 Z"/>'
                                '<circle cx="14" cy="11" r="3.5"/>', ACCENT),
    "btn_main_trip_theme": ("主题游", '<path d="M6 26 L6 3 M6 4 L24 4 L19 10 L24 16 L6 16"/>', "#E8467C"),
    "btn_main_travel_agency": ("旅行社", '<path d="M3 26 L25 26 M5 26 L5 11 L14 4 L23 11 L23 26 M11 26 L11 18 '
                               'L17 18 L17 26"/>', "#00A6B8"),
    "btn_main_trip_favorite": ("收藏夹", '<path d="M14 25 Q3 17 3 10 Q3 4 9 4 Q12 4 14 7 Q16 4 19 4 Q25 4 25 10 '
                               'Q25 17 14 25 Z"/>', "#F5A623"),
    "btn_main_my_account": ("我的账户", '<circle cx="14" cy="9" r="5.5"/><path d="M3.5 26 Q4 16 14 16 Q24 16 24.5 26"/>',
                            "#4A90E2"),
}


def channel_button(label, icon, color, pressed):
    card = rect(0.5, 0.5, 66, 79, SELECTED if pressed else WHITE, 8, SEPARATOR)
    badge = f'<circle cx="33.5" cy="30" r="21" fill="{color}" fill-opacity="{0.2 if pressed else 0.12}"/>'
    glyph = f'<g transform="translate(19.5 16)">{line_icon(icon, color)}</g>'
    return card + badge + glyph + text(33.5, 70, label, 13, TEXT)


for base, (label, icon, color) in CHANNELS.items():
    normal = base if base in ("btn_main_trip_theme", "btn_main_trip_favorite") else base + "_normal"
    PICTURES[normal] = (67, 80, lambda l=label, i=icon, c=color: channel_button(l, i, c, False))
    PICTURES[base + "_highlight"] = (67, 80, lambda l=label, i=icon, c=color: channel_button(l, i, c, True))


def banner(sky, sea, scene, caption):
    return (rect(0, 0, 320, 150, sky) + scene +
            (rect(0, 112, 320, 38, sea) if sea else "") +
            text(20, 46, caption, 22, WHITE, "bold", "start"))


@picture("ad_beijing", 320, 150)
def _():
    scene = ('<path d="M70 112 L70 78 L250 78 L250 112 Z" fill="#C8413B"/>'
             '<path d="M55 80 L160 58 L265 80 Z" fill="#F2B234"/>'
             '<path d="M90 70 L160 52 L230 70 Z" fill="#E09A1E"/>'
             + "".join(rect(x, 90, 14, 22, "#8E2A25", 7) for x in (100, 130, 176, 206)) +
             rect(0, 112, 320, 38, "#D9C7A8"))
    return banner("#7FB8E8", None, scene, "北京 · 皇城根下")


@picture("ad_sanya", 320, 150)
def _():
    scene = ('<circle cx="255" cy="40" r="18" fill="#FFD166"/>'
             '<path d="M60 112 Q64 80 58 60" fill="none" stroke="#6B4F2A" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M58 60 Q40 50 28 62 M58 60 Q72 46 88 56 M58 60 Q50 42 36 44 M58 60 Q70 44 78 40" '
             'fill="none" stroke="#2BB673" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M0 120 Q80 106 160 118 Q240 130 320 116 L320 150 L0 150 Z" fill="#F4E1B5"/>')
    return banner("#6EC6F0", "#1A8FE3", scene, "三亚 · 阳光海岸")


@picture("ad_xiamen", 320, 150)
def _():
    scene = ('<path d="M150 112 Q190 70 250 78 Q290 84 320 104 L320 112 Z" fill="#3E9B6A"/>'
             + rect(214, 56, 10, 30, WHITE) + '<path d="M212 56 L219 46 L226 56 Z" fill="#C8413B"/>' +
             '<path d="M20 100 L36 100 L32 108 L24 108 Z" fill="#FFFFFF"/>'
             '<path d="M28 100 L28 86 L38 98 Z" fill="#FFFFFF"/>')
    return banner("#8FD0F5", "#1573BA", scene, "厦门 · 鼓浪屿")


@picture("common_img_place_holder", 80, 60)
def _():
    return (rect(0, 0, 80, 60, PLACEHOLDER, 6) +
            line_icon('<rect x="26" y="18" width="28" height="24" rx="3"/>'
                      '<path d="M28 38 L36 30 L42 35 L46 31 L52 38"/><circle cx="46" cy="24" r="2"/>', "#C3C8CF"))


# --- notice overlay and lists -------------------------------------------------------------------

@picture("icon_warning", 80, 80)
def _():
    return (f'<circle cx="40" cy="40" r="32" fill="{PLACEHOLDER}"/>' +
            line_icon('<path d="M40 18 L62 58 L18 58 Z"/>', ACCENT, 3) +
            line_icon('<path d="M40 32 L40 44"/>', ACCENT, 3) + f'<circle cx="40" cy="51" r="2" fill="{ACCENT}"/>')


@picture("icon_empty", 80, 80)
def _():
    return (f'<circle cx="40" cy="40" r="32" fill="{PLACEHOLDER}"/>' +
            line_icon('<path d="M18 38 L26 22 L54 22 L62 38 L62 56 Q62 58 60 58 L20 58 Q18 58 18 56 Z"/>'
                      '<path d="M18 38 L32 38 Q33 44 40 44 Q47 44 48 38 L62 38"/>', HINT, 2.5))


@picture("elephant", 30, 55)
def _():
    # Points down: the footer turns it round (pointing up, "pull up") in its normal state.
    return line_icon('<path d="M15 6 L15 46 M6 37 L15 47 L24 37"/>', FOOTER_TEXT, 2.5)


@picture("icon_accessory", 9, 14)
def _():
    return line_icon('<polyline points="2,2 7,7 2,12"/>', "#C3C8CF")


@picture("common_separator_line", 300, 1)
def _():
    return rect(0, 0, 300, 1, SEPARATOR)


@picture("common_tableviewcell_bg_selected", 21, 21)
def _():
    return rect(0, 0, 21, 21, SELECTED)


@picture("city_list_cell_header", 320, 25)
def _():
    return rect(0, 0, 320, 25, BACKGROUND) + rect(0, 24, 320, 1, SEPARATOR)


@picture("destination_main_bg", 40, 40)
def _():
    return rect(0, 0, 40, 40, BACKGROUND) + f'<circle cx="20" cy="20" r="1.2" fill="{SEPARATOR}"/>'


@picture("selector_arrow", 10, 6)
def _():
    return chevron_down(10, 6, SECONDARY, 1.6)


@picture("selector_arrow_white", 10, 6)
def _():
    return chevron_down(10, 6, WHITE, 1.6)


@picture("selector_arrow_gray", 12, 8)
def _():
    return chevron_down(12, 8, HINT)


@picture("intro_favorite", 320, 200)
def _():
    return (line_icon('<path d="M150 150 Q230 140 240 62"/><path d="M232 72 L240 60 L248 72"/>', WHITE, 2.5) +
            f'<circle cx="247" cy="42" r="20" fill="none" stroke="{WHITE}" stroke-width="2" stroke-dasharray="4 4"/>' +
            text(150, 178, "点击这里，把喜欢的线路收藏起来", 15, WHITE, "bold"))


# --- route list -----------------------------------------------------------------------------------

@picture("routelist_header_bg", 320, 45)
def _():
    return rect(0, 0, 320, 45, WHITE) + rect(0, 44, 320, 1, SEPARATOR)


@picture("routelist_header_btn_bg_selected", 21, 34)
def _():
    return rect(0.5, 0.5, 20, 33, TINT, 6, PRIMARY)


def orderby(paths, color):
    return line_icon(paths, color)


ORDER_ICONS = {
    "default": '<path d="M3 4 L13 4 M3 8 L13 8 M3 12 L10 12"/>',
    "hot": '<path d="M8 14.5 Q3 13.5 3.5 9 Q4 6 6.5 4 Q6.5 7 8.5 7.5 Q8 4 10.5 1.5 Q13 5.5 12.8 9 Q12.5 13.8 8 14.5 Z"/>',
    "price": '<path d="M5 3 L8 7 L11 3 M8 7 L8 14 M5 9 L11 9 M5 12 L11 12"/>',
}


@picture("routelist_header_orderby_default_normal", 16, 16)
def _():
    return orderby(ORDER_ICONS["default"], HINT)


@picture("routelist_header_orderby_default_selected", 16, 16)
def _():
    return orderby(ORDER_ICONS["default"], PRIMARY)


@picture("routelist_header_orderby_hot_normal", 16, 16)
def _():
    return orderby(ORDER_ICONS["hot"], HINT)


@picture("routelist_header_orderby_hot_selected", 16, 16)
def _():
    return orderby(ORDER_ICONS["hot"], ACCENT)


@picture("routelist_header_orderby_price_normal", 16, 16)
def _():
    return orderby(ORDER_ICONS["price"], HINT)


@picture("routelist_header_orderby_price_increase", 16, 16)
def _():
    return orderby('<path d="M4 7 L8 3 L12 7 M8 3 L8 14"/>', PRIMARY)


@picture("routelist_header_orderby_price_decrease", 16, 16)
def _():
    return orderby('<path d="M4 10 L8 14 L12 10 M8 2 L8 14"/>', PRIMARY)


@picture("routelist_header_search_icon", 16, 16)
def _():
    return line_icon('<circle cx="7" cy="7" r="4.5"/><path d="M10.5 10.5 L14 14"/>', SECONDARY)


@picture("routelist_cell_bg", 21, 21)
def _():
    return rect(0, 0, 21, 21, WHITE) + rect(0, 20, 21, 1, SEPARATOR)


@picture("routelist_cell_bg_highlight", 21, 21)
def _():
    return rect(0, 0, 21, 21, SELECTED) + rect(0, 20, 21, 1, SEPARATOR)


@picture("routelist_picker_listview_cell_normal_bg", 21, 40)
def _():
    return rect(0, 0, 21, 40, WHITE) + rect(0, 39, 21, 1, SEPARATOR)


@picture("routelist_picker_listview_cell_highlight_bg", 21, 40)
def _():
    return rect(0, 0, 21, 40, SELECTED) + rect(0, 39, 21, 1, SEPARATOR)


@picture("routelist_picker_listview_cell_selected_icon", 16, 12)
def _():
    return line_icon('<polyline points="2,6 6,10 14,2"/>', PRIMARY)


@picture("routelist_picker_listview_footer_bg", 320, 5)
def _():
    return ('<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#000000" stop-opacity="0.18"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0"/></linearGradient></defs>'
            '<rect x="0" y="0" width="320" height="5" fill="url(#s)"/>')


@picture("routelist_selector_bg", 20, 20)
def _():
    return rect(0, 0, 20, 20, PANEL)


@picture("routelist_selector_title_bg", 20, 44)
def _():
    return rect(0, 0, 20, 44, PANEL_TITLE) + rect(0, 43, 20, 1, "#1D2731")


@picture("routelist_selector_title_btn_bg", 21, 32)
def _():
    return rect(0.5, 0.5, 20, 31, WHITE, 5)


@picture("routelist_selector_group_cell_bg", 254, 44)
def _():
    return rect(0, 0, 254, 44, PANEL) + rect(0, 43, 254, 1, PANEL_DARK)


@picture("routelist_selector_subcell_bg", 254, 40)
def _():
    return rect(0, 0, 254, 40, PANEL_DARK) + rect(11, 39, 243, 1, PANEL)


@picture("routelist_selector_subcell_highlight_bg", 254, 40)
def _():
    return rect(0, 0, 254, 40, PRIMARY)


def inner_shadow(top):
    y1, y2 = ("0", "1") if top else ("1", "0")
    return (f'<defs><linearGradient id="s" x1="0" y1="{y1}" x2="0" y2="{y2}">'
            '<stop offset="0" stop-color="#000000" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0"/></linearGradient></defs>'
            '<rect x="0" y="0" width="254" height="7" fill="url(#s)"/>')


@picture("routelist_selector_subcell_inner_shadow_top", 254, 7)
def _():
    return inner_shadow(True)


@picture("routelist_selector_subcell_inner_shadow_bottom", 254, 7)
def _():
    return inner_shadow(False)


@picture("routelist_selector_subcell_selected_flag", 30, 30)
def _():
    return line_icon('<polyline points="8,15 13,20 22,10"/>', WHITE, 2.5)


# --- route detail ---------------------------------------------------------------------------------

@picture("route_detail_title_bg", 320, 40)
def _():
    return rect(0, 0, 320, 40, WHITE) + rect(0, 0, 4, 40, PRIMARY) + rect(0, 39, 320, 1, SEPARATOR)


@picture("route_detail_imgs_bg", 320, 137)
def _():
    return rect(0, 0, 320, 137, TINT)


@picture("route_detail_img_place", 177, 117)
def _():
    return (rect(0.5, 0.5, 176, 116, WHITE, 4, SEPARATOR) + rect(8, 8, 161, 101, PLACEHOLDER) +
            line_icon('<rect x="72" y="44" width="32" height="28" rx="3"/>'
                      '<path d="M74 68 L84 58 L91 64 L96 59 L102 68"/>', "#C3C8CF"))


def group_cell(fill, shape):
    # 30 x 44, white with a border; top: rounded above, bottom: rounded below, middle: square.
    if shape == "top":
        d = "M0.5 44 L0.5 8.5 Q0.5 0.5 8.5 0.5 L21.5 0.5 Q29.5 0.5 29.5 8.5 L29.5 44"
        close = " Z"
    elif shape == "bottom":
        d = "M0.5 0 L0.5 35.5 Q0.5 43.5 8.5 43.5 L21.5 43.5 Q29.5 43.5 29.5 35.5 L29.5 0"
        close = " Z"
    else:
        d = "M0.5 0 L0.5 44 M29.5 0 L29.5 44"
        return (rect(0, 0, 30, 44, fill) + f'<path d="{d}" fill="none" stroke="{SEPARATOR}"/>' +
                rect(0, 43, 30, 1, SEPARATOR))
    return f'<path d="{d}{close}" fill="{fill}" stroke="{SEPARATOR}"/>' + (
        rect(0, 43, 30, 1, SEPARATOR) if shape == "top" else "")


for shape, name in (("middle", "route_detail_group_cell_title_bg"), ("top", "route_detail_group_cell_title_top_bg"),
                    ("bottom", "route_detail_group_cell_title_bottom_bg")):
    PICTURES[name] = (30, 44, lambda s=shape: group_cell(WHITE, s))
    PICTURES[name + "_highlight"] = (30, 44, lambda s=shape: group_cell(SELECTED, s))


@picture("route_detail_group_cell_status_flag", 15, 15)
def _():
    return line_icon('<polyline points="3,5.5 7.5,10 12,5.5"/>', HINT)


GROUP_ICONS = {
    "special": f'<path d="{STAR}"/>',
    "schedule": '<rect x="3" y="4" width="14" height="13" rx="2"/><path d="M3 8 L17 8 M7 2 L7 5 M13 2 L13 5"/>',
    "price_detail": '<circle cx="10" cy="10" r="7.5"/><path d="M7 6 L10 9.5 L13 6 M10 9.5 L10 15 M7.5 11 L12.5 11"/>',
    "book_guide": '<path d="M3 4 Q6.5 3 10 5 Q13.5 3 17 4 L17 16 Q13.5 15 10 17 Q6.5 15 3 16 Z M10 5 L10 17"/>',
    "travel_agency": '<path d="M5 17 L5 3 M5 4 L16 4 L13 8 L16 12 L5 12"/>',
}

for key, paths in GROUP_ICONS.items():
    PICTURES["icon_route_detail_group_" + key] = (20, 20, lambda p=paths: line_icon(p, PRIMARY))


# Route kind badges over the top-left corner of a route's picture: a coloured tag with the kind.
KIND_BADGES = {
    "gentuan": ("跟团游", PRIMARY),
    "chunwan": ("纯玩团", "#2E9E4F"),
    "duli": ("独立团", "#7B5BD6"),
    "ziyou": ("自由行", "#0097A7"),
    "zijia": ("自驾游", ACCENT),
}

for key, (label, color) in KIND_BADGES.items():
    PICTURES["flag_routetype_" + key] = (53, 46, lambda label=label, color=color: (
        rect(0, 4, 48, 20, color, 3) + text(24, 18.5, label, 11, WHITE, "bold")))


# --- travel agencies and themed trips -------------------------------------------------------

AGENCY_MARK = ('<path d="M20 44 L20 24 L36 14 L52 24 L52 44 Z"/><path d="M30 44 L30 32 L42 32 L42 44"/>'
               '<path d="M16 44 L56 44"/>')


@picture("travel_agency_place_holder", 72, 58)
def _():
    return rect(0, 0, 72, 58, PLACEHOLDER, 6) + line_icon(AGENCY_MARK, "#C3C8CF")


@picture("common_orange_bg", 41, 21)
def _():
    return rect(0, 0, 41, 21, ACCENT, 4)


@picture("common_status_selected_white", 14, 14)
def _():
    return line_icon('<circle cx="7" cy="7" r="6"/><path d="M4 7.2 L6.2 9.4 L10.2 5"/>', WHITE, 1.6)


@picture("tmall_bg_main", 40, 40)
def _():
    return rect(0, 0, 40, 40, WHITE)


@picture("tmall_bg_furley", 40, 40)
def _():
    return rect(0, 0, 40, 40, PANEL)


SCENE = ('<path d="M{x0} {y1} L{x1} {y2} L{x2} {y3} L{x3} {y4} L{x4} {y1} Z"/>'
         '<circle cx="{cx}" cy="{cy}" r="{r}"/>')


@picture("cosmetic9_grass_big", 75, 75)
def _():
    return rect(0, 0, 75, 75, PLACEHOLDER, 8) + line_icon(
        SCENE.format(x0=14, x1=30, x2=40, x3=48, x4=61, y1=54, y2=30, y3=42, y4=34, cx=50, cy=22, r=5), "#C3C8CF")


@picture("cosmetic9_grass_small", 56, 56)
def _():
    return rect(0, 0, 56, 56, "#46566A", 8) + line_icon(
        SCENE.format(x0=10, x1=22, x2=30, x3=36, x4=46, y1=40, y2=22, y3=31, y4=25, cx=37, cy=16, r=4), "#8595A8")


@picture("themeTripHeaderViewBg", 320, 23)
def _():
    return rect(0, 0, 320, 23, "#E9EBEE") + rect(0, 22, 320, 1, SEPARATOR)


# --- favourites -----------------------------------------------------------------------------------

FAV_TAB_ICONS = {
    # a phone: the favourites kept on the device
    "local": '<rect x="4.5" y="1.5" width="9" height="15" rx="2"/><path d="M8 13.5 L10 13.5"/>',
    # a cloud: the favourites of the account
    "online": '<path d="M5 14.5 Q1.5 14.5 1.5 11.2 Q1.5 8.2 4.6 8 Q5.4 4 9.3 4 Q13 4 13.8 7.6 '
              'Q16.5 8 16.5 11.2 Q16.5 14.5 13.3 14.5 Z"/>',
}

for key, paths in FAV_TAB_ICONS.items():
    PICTURES["icon_fav_" + key] = (18, 18, lambda paths=paths: line_icon(paths, SECONDARY))
    PICTURES["icon_fav_" + key + "_highlight"] = (18, 18, lambda paths=paths: line_icon(paths, WHITE))


@picture("common_tab_background", 21, 40)
def _():
    return rect(0, 0, 21, 40, WHITE) + rect(0, 39, 21, 1, SEPARATOR)


@picture("common_tab_background_highlight", 21, 40)
def _():
    return rect(0, 0, 21, 40, PRIMARY) + rect(0, 37, 21, 3, PRESSED)


CLOUD = ('<path d="M7 19.5 Q2.5 19.5 2.5 15.3 Q2.5 11.4 6.4 11.1 Q7.4 6 12.5 6 Q17.4 6 18.4 10.7 '
         'Q21.5 11.2 21.5 15.1 Q21.5 19.5 17.5 19.5"/>')
FAV_ARROWS = {
    "upload": '<path d="M12 21.5 L12 12.5 M8.8 15.5 L12 12.3 L15.2 15.5"/>',
    "download": '<path d="M12 12 L12 21 M8.8 18 L12 21.2 L15.2 18"/>',
}

for key, arrow in FAV_ARROWS.items():
    PICTURES["icon_" + key] = (24, 24, lambda arrow=arrow: line_icon(CLOUD + arrow, PRIMARY))
    PICTURES["icon_" + key + "_highlight"] = (24, 24, lambda arrow=arrow: line_icon(CLOUD + arrow, DEEP))
# --- account --------------------------------------------------------------------------------

@picture("common_btn_orange", 21, 34)
def _():
    return flat_button(21, 34, ACCENT)


@picture("common_btn_orange_highlight", 21, 34)
def _():
    return flat_button(21, 34, ACCENT_PRESSED)


@picture("common_btn_white", 21, 34)
def _():
    return flat_button(21, 34, WHITE, SEPARATOR)


@picture("common_btn_white_highlight", 21, 34)
def _():
    return flat_button(21, 34, PLACEHOLDER, SEPARATOR)


@picture("common_check_normal", 20, 20)
def _():
    return rect(1.5, 1.5, 17, 17, WHITE, 4, HINT, 1.5)


@picture("common_check_selected", 20, 20)
def _():
    return rect(1.5, 1.5, 17, 17, PRIMARY, 4, PRIMARY, 1.5) + line_icon('<polyline points="5.5,10 8.8,13.2 14.5,6.8"/>', WHITE)


@picture("account_accesory_icon", 9, 14)
def _():
    return line_icon('<polyline points="2,2 7,7 2,12"/>', "#C3C8CF")


@picture("account_userinfo_icon", 24, 24)
def _():
    return line_icon('<circle cx="12" cy="8.5" r="4"/><path d="M4.5 20.5 Q5.5 14 12 14 Q18.5 14 19.5 20.5"/>', PRIMARY)


@picture("account_order_icon", 24, 24)
def _():
    return line_icon('<rect x="5" y="3.5" width="14" height="17" rx="2"/><path d="M8.5 8.5 H15.5 M8.5 12 H15.5 M8.5 15.5 H12.5"/>',
                     ACCENT)


@picture("account_change_psw_icon", 24, 24)
def _():
    return line_icon('<rect x="5" y="10.5" width="14" height="10" rx="2"/><path d="M8 10.5 V7.5 Q8 3.5 12 3.5 Q16 3.5 16 7.5 V10.5"/>'
                     '<path d="M12 14 V17"/>', "#2BA84A")


@picture("common_tableviewcell_bg_top_selected", 21, 21)
def _():
    return rect(0, 0, 21, 29, SELECTED, 8)


@picture("common_tableviewcell_bg_bottom_selected", 21, 21)
def _():
    return rect(0, -8, 21, 29, SELECTED, 8)


# --- more, settings, sharing --------------------------------------------------------------

WEIBO_EYE = ('<path d="M3 13 Q3 7 10 4.5 Q14 3.5 13.5 7 Q17 5.5 17.5 8 Q17.5 9 16.8 9.8 Q19 10.5 18.5 13 '
             'Q17.5 17.5 10.5 18 Q3 18 3 13 Z" fill="{c}"/>'
             '<ellipse cx="9.5" cy="13.3" rx="3.6" ry="2.6" fill="{w}"/><circle cx="9" cy="13.5" r="1.2" fill="{c}"/>')


@picture("icon_sina_weibo_enable", 22, 22)
def _():
    return WEIBO_EYE.format(c="#E6162D", w=WHITE)


@picture("icon_sina_weibo_disable", 22, 22)
def _():
    return WEIBO_EYE.format(c="#C3C8CF", w=WHITE)


@picture("icon_about_us_logo", 170, 50)
def _():
    return (f'<g transform="translate(27 27) scale(0.95)">{ELEPHANT.format(c=PRIMARY)}</g>' +
            text(110, 33, "Pelm旅游", 24, PRIMARY, "bold") +
            text(110, 47, "WANDELO", 9, HINT))


# --- booking and orders ----------------------------------------------------------------------

@picture("common_complete_icon", 22, 22)
def _():
    return (f'<circle cx="11" cy="11" r="10" fill="{PRIMARY}"/>'
            + line_icon('<polyline points="6,11.5 9.5,15 16,8"/>', WHITE))


# A telephone number's button: a light tint with a handset mark at its right end, which stays
# unstretched (left cap 25).
def tel_button(fill):
    return (rect(0.5, 0.5, 59, 25, fill, 5, SEPARATOR)
            + line_icon('<path d="M44 8 q0 9 9 11 l2 -3 l-3 -2 l-2 1 q-3 -1 -4 -4 l1 -2 l-2 -3 z"/>', PRIMARY, 1.5))


@picture("common_btn_with_accessory_light_green", 60, 26)
def _():
    return tel_button(TINT)


@picture("common_btn_with_accessory_light_green_highlight", 60, 26)
def _():
    return tel_button(SELECTED)


# Pictures kept on disk under another file name; the resource alias stays the picture's name.
FILE_NAMES = {"icon_route_detail_group_special": "icon_route_detail_group_features"}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (w, h, draw) in sorted(PICTURES.items()):
        with open(os.path.join(here, FILE_NAMES.get(name, name) + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(w, h, draw()))
    qrc = os.path.join(here, "..", "..", "uikit", "images.qrc")
    with open(qrc, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/images">\n')
        for name in sorted(PICTURES):
            f.write(f'    <file alias="{name}.svg">../resources/images/{FILE_NAMES.get(name, name)}.svg</file>\n')
        f.write("  </qresource>\n</RCC>\n")
    print(f"{len(PICTURES)} pictures")


if __name__ == "__main__":
    main()
