#!/usr/bin/env python3
"""Writes the stand-in service's demo routes and travel agencies.

    python3 make_route_data.py [--data DIR] [--cities CSV]

writes DIR/routes.json and DIR/agencies.json (default: ../data). Departure cities and the
zone ids of domestic destinations come from the application's departure-city list
(resources/departure-cities.csv); route types and kinds are those of DIR/config.json.
Python standard library only; a fixed seed makes every run write the same files.

Each route names its departure city, destination, agency, days, prices and picture, and
carries what a route detail needs to stay consistent with the list (traffic, booking lead
time, departure days, features).
"""

import argparse
import csv
import json
import os
import random

SEED = 20240611

# Departure cities: (name, area code, local number digits, districts, a main road of each).
CITIES = [
    ("北京", "010", 8, ["朝阳区", "东城区", "海淀区", "西城区"], ["建国路", "东四十条", "中关村大街", "西直门外大街"]),
    ("上海", "021", 8, ["黄浦区", "静安区", "徐汇区", "浦东新区"], ["南京东路", "延安中路", "漕溪北路", "世纪大道"]),
    ("广州", "020", 8, ["天河区", "越秀区", "海珠区"], ["体育西路", "环市东路", "江南大道中"]),
    ("深圳", "0755", 8, ["福田区", "罗湖区", "南山区"], ["深南大道", "红岭中路", "科技园南路"]),
    ("杭州", "0571", 8, ["西湖区", "上城区", "拱墅区"], ["曙光路", "解放路", "湖墅南路"]),
    ("南京", "025", 8, ["鼓楼区", "玄武区", "秦淮区"], ["中山北路", "北京东路", "中华路"]),
    ("成都", "028", 8, ["锦江区", "武侯区", "青羊区"], ["红星路", "人民南路", "蜀都大道"]),
    ("重庆", "023", 8, ["渝中区", "江北区", "南岸区"], ["民族路", "建新北路", "南坪正街"]),
    ("西安", "029", 8, ["雁塔区", "碑林区", "新城区"], ["小寨东路", "南大街", "东五路"]),
    ("武汉", "027", 8, ["江汉区", "武昌区", "洪山区"], ["解放大道", "中南路", "珞喻路"]),
    ("厦门", "0592", 7, ["思明区", "湖里区"], ["湖滨南路", "嘉禾路"]),
    ("桂林", "0773", 7, ["秀峰区", "七星区"], ["中山中路", "漓江路"]),
    ("昆明", "0871", 8, ["五华区", "盘龙区"], ["东风西路", "北京路"]),
    ("三亚", "0898", 8, ["吉阳区", "天涯区"], ["榆亚路", "解放路"]),
    ("青岛", "0532", 8, ["市南区", "崂山区"], ["香港中路", "海尔路"]),
    ("郑州", "0371", 8, ["金水区", "二七区"], ["花园路", "大学路"]),
    ("济南", "0531", 8, ["历下区", "市中区"], ["泉城路", "经十路"]),
    ("张家界", "0744", 7, ["永定区", "武陵源区"], ["解放路", "军地路"]),
    ("北海", "0779", 7, ["海城区", "银海区"], ["北部湾中路", "银滩大道"]),
    ("天津", "022", 8, ["和平区", "河西区"], ["南京路", "友谊路"]),
]
BIG_CITIES = {"北京", "上海", "广州"}
PROVINCE_CODES = {"北京": "BJ", "上海": "SH", "广州": "GD", "深圳": "GD", "杭州": "ZJ", "南京": "JS", "成都": "SC",
                  "重庆": "CQ", "西安": "SN", "武汉": "HB", "厦门": "FJ", "桂林": "GX", "昆明": "YN", "三亚": "HI",
                  "青岛": "SD", "郑州": "HA", "济南": "SD", "张家界": "HN", "北海": "GX", "天津": "TJ"}
PORT_CITIES = {"上海", "天津", "广州", "深圳", "厦门", "三亚", "青岛"}

# Routes per departure city and route type.
PLAN_BIG = {"bendi": 7, "zhoubian": 9, "guonei": 16, "chujing": 13}
PLAN_SMALL = {"bendi": 3, "zhoubian": 3, "guonei": 4, "chujing": 2}

# Route kinds per route type, with weights (kind 6 is the cruise).
KIND_WEIGHTS = {
    "bendi": {1: 45, 2: 35, 3: 15, 5: 5},
    "zhoubian": {1: 30, 2: 25, 3: 10, 4: 15, 5: 20},
    "guonei": {1: 30, 2: 20, 3: 12, 4: 20, 5: 10, 6: 8},
    "chujing": {1: 30, 2: 15, 3: 8, 4: 22, 6: 25},
}

# Local sights per city: (sight, picture scene).
LOCAL = {
    "北京": [("故宫", "palace"), ("八达岭长城", "mountain"), ("慕田峪长城", "mountain"), ("颐和园", "lake"),
           ("天坛", "palace"), ("恭王府", "palace"), ("什刹海胡同", "oldtown"), ("十三陵", "palace")],
    "上海": [("外滩", "citynight"), ("城隍庙", "oldtown"), ("朱家角古镇", "oldtown"), ("七宝古镇", "oldtown"),
           ("崇明岛", "fields"), ("陆家嘴", "city"), ("田子坊", "oldtown")],
    "广州": [("白云山", "mountain"), ("沙面", "oldtown"), ("陈家祠", "palace"), ("珠江夜游", "citynight"),
           ("广州塔", "citynight"), ("从化温泉", "forest")],
    "深圳": [("大梅沙", "sea"), ("大鹏所城", "oldtown"), ("西冲", "sea"), ("莲花山", "city")],
    "杭州": [("西湖", "pagoda"), ("灵隐寺", "pagoda"), ("西溪湿地", "lake"), ("龙井村", "fields")],
    "南京": [("中山陵", "forest"), ("夫子庙", "oldtown"), ("明孝陵", "palace"), ("玄武湖", "lake")],
    "成都": [("大熊猫基地", "forest"), ("宽窄巷子", "oldtown"), ("锦里", "oldtown"), ("都江堰", "canyon")],
    "重庆": [("洪崖洞", "citynight"), ("磁器口", "oldtown"), ("南山", "mountain"), ("长江索道", "citynight")],
    "西安": [("兵马俑", "palace"), ("华清宫", "palace"), ("大雁塔", "pagoda"), ("古城墙", "palace")],
    "武汉": [("黄鹤楼", "pagoda"), ("东湖", "lake"), ("户部巷", "oldtown"), ("归元寺", "pagoda")],
    "厦门": [("鼓浪屿", "sea"), ("曾厝垵", "oldtown"), ("南普陀", "pagoda"), ("环岛路", "sea")],
    "桂林": [("漓江", "canyon"), ("象鼻山", "canyon"), ("两江四湖", "lake"), ("芦笛岩", "mountain")],
    "昆明": [("滇池", "lake"), ("石林", "mountain"), ("翠湖", "lake"), ("西山", "mountain")],
    "三亚": [("蜈支洲岛", "island"), ("南山", "pagoda"), ("亚龙湾", "sea"), ("天涯海角", "sea")],
    "青岛": [("栈桥", "sea"), ("八大关", "oldtown"), ("金沙滩", "sea"), ("崂山", "mountain")],
    "郑州": [("黄河风景区", "canyon"), ("河南博物院", "palace"), ("嵩山", "mountain"), ("少林寺", "pagoda")],
    "济南": [("趵突泉", "lake"), ("大明湖", "lake"), ("千佛山", "mountain"), ("芙蓉街", "oldtown")],
    "张家界": [("天门山", "mountain"), ("袁家界", "mountain"), ("黄龙洞", "canyon"), ("大峡谷玻璃桥", "canyon")],
    "北海": [("银滩", "sea"), ("老街", "oldtown"), ("冠头岭", "forest"), ("侨港", "sea")],
    "天津": [("五大道", "oldtown"), ("意式风情区", "city"), ("古文化街", "oldtown"), ("海河夜游", "citynight")],
}

# Nearby destinations per departure city: (destination, scene, sights, days low, days high).
NEARBY = {
    "北京": [("承德", "palace", ["避暑山庄", "普宁寺"], 2, 3), ("北戴河", "sea", ["鸽子窝", "老虎石"], 2, 3),
           ("坝上草原", "grassland", ["御道口", "塞罕坝"], 2, 4), ("野三坡", "mountain", ["百里峡", "拒马河"], 1, 2),
           ("古北水镇", "oldtown", ["司马台长城", "古北水镇"], 1, 2), ("白洋淀", "lake", ["荷花大观园"], 1, 2)],
    "上海": [("苏州", "oldtown", ["拙政园", "周庄", "同里"], 1, 2), ("乌镇", "oldtown", ["东栅", "西栅"], 1, 2),
           ("杭州", "pagoda", ["西湖", "灵隐寺"], 1, 2), ("千岛湖", "lake", ["梅峰岛", "月光岛"], 2, 3),
           ("黄山", "mountain", ["黄山", "宏村"], 2, 4), ("舟山", "sea", ["普陀山", "朱家尖"], 2, 3)],
    "广州": [("清远", "forest", ["古龙峡", "温泉"], 1, 2), ("韶关", "mountain", ["丹霞山", "南华寺"], 2, 3),
           ("珠海", "sea", ["情侣路", "外伶仃岛"], 1, 2), ("阳江", "sea", ["海陵岛", "十里银滩"], 2, 3),
           ("肇庆", "forest", ["鼎湖山", "七星岩"], 1, 2), ("惠州", "sea", ["双月湾", "巽寮湾"], 2, 3)],
    "深圳": [("惠州", "sea", ["双月湾", "巽寮湾"], 2, 3), ("珠海", "sea", ["情侣路", "长隆海岸"], 1, 2),
           ("河源", "lake", ["万绿湖", "温泉"], 2, 2), ("潮州", "oldtown", ["牌坊街", "广济桥"], 2, 3)],
    "杭州": [("乌镇", "oldtown", ["东栅", "西栅"], 1, 2), ("千岛湖", "lake", ["梅峰岛"], 2, 2),
           ("安吉", "forest", ["竹海", "天荒坪"], 1, 2), ("舟山", "sea", ["普陀山"], 2, 3)],
    "南京": [("扬州", "oldtown", ["瘦西湖", "个园"], 1, 2), ("无锡", "lake", ["太湖", "鼋头渚"], 1, 2),
           ("溧阳", "lake", ["天目湖", "南山竹海"], 2, 2), ("黄山", "mountain", ["黄山", "西递"], 2, 3)],
    "成都": [("峨眉山", "mountain", ["金顶", "报国寺"], 2, 3), ("乐山", "pagoda", ["乐山大佛"], 1, 2),
           ("四姑娘山", "snowmount", ["双桥沟", "长坪沟"], 2, 4), ("海螺沟", "snowmount", ["冰川", "温泉"], 3, 4)],
    "重庆": [("武隆", "canyon", ["天生三桥", "仙女山"], 1, 2), ("大足", "pagoda", ["宝顶山石刻"], 1, 1),
           ("酉阳", "oldtown", ["桃花源", "龚滩古镇"], 2, 3), ("仙女山", "grassland", ["仙女山草原"], 1, 2)],
    "西安": [("华山", "mountain", ["西峰", "长空栈道"], 1, 2), ("壶口瀑布", "canyon", ["壶口瀑布"], 1, 2),
           ("延安", "fields", ["宝塔山", "枣园"], 2, 2), ("太白山", "snowmount", ["天圆地方", "红桦坪"], 2, 3)],
    "武汉": [("恩施", "canyon", ["恩施大峡谷", "腾龙洞"], 2, 3), ("神农架", "forest", ["神农顶", "大九湖"], 3, 4),
           ("宜昌", "canyon", ["三峡大坝", "清江画廊"], 2, 3), ("木兰天池", "lake", ["木兰天池"], 1, 1)],
    "厦门": [("永定", "oldtown", ["土楼", "南靖云水谣"], 1, 2), ("武夷山", "mountain", ["天游峰", "九曲溪"], 2, 3),
           ("泉州", "oldtown", ["开元寺", "清源山"], 1, 2), ("平潭", "sea", ["龙凤头", "石牌洋"], 2, 2)],
    "桂林": [("阳朔", "canyon", ["遇龙河", "十里画廊"], 1, 2), ("龙胜", "fields", ["龙脊梯田"], 1, 2),
           ("德天瀑布", "canyon", ["德天瀑布", "通灵大峡谷"], 2, 3)],
    "昆明": [("罗平", "fields", ["油菜花海", "九龙瀑布"], 2, 2), ("抚仙湖", "lake", ["禄充", "孤山岛"], 1, 2),
           ("元阳", "fields", ["元阳梯田"], 2, 3)],
    "三亚": [("分界洲岛", "island", ["分界洲岛"], 1, 1), ("万宁", "sea", ["石梅湾", "日月湾"], 1, 2),
           ("保亭", "forest", ["七仙岭", "呀诺达"], 1, 2)],
    "青岛": [("蓬莱", "sea", ["蓬莱阁", "长岛"], 2, 3), ("威海", "sea", ["刘公岛", "成山头"], 2, 3),
           ("泰山", "mountain", ["南天门", "玉皇顶"], 2, 2)],
    "郑州": [("洛阳", "pagoda", ["龙门石窟", "白马寺"], 1, 2), ("云台山", "canyon", ["红石峡", "潭瀑峡"], 1, 2),
           ("开封", "palace", ["清明上河园", "铁塔"], 1, 2)],
    "济南": [("泰山", "mountain", ["南天门", "玉皇顶"], 1, 2), ("曲阜", "palace", ["孔庙", "孔林"], 1, 1),
           ("台儿庄", "oldtown", ["台儿庄古城"], 2, 2)],
    "张家界": [("凤凰古城", "oldtown", ["沱江", "南方长城"], 1, 2), ("芙蓉镇", "oldtown", ["芙蓉镇", "猛洞河"], 1, 2)],
    "北海": [("涠洲岛", "island", ["五彩滩", "鳄鱼山"], 2, 3), ("东兴", "city", ["京岛"], 1, 2),
           ("德天瀑布", "canyon", ["德天瀑布"], 2, 3)],
    "天津": [("北戴河", "sea", ["鸽子窝", "老虎石"], 2, 3), ("蓟州", "mountain", ["盘山", "黄崖关长城"], 1, 2),
           ("坝上草原", "grassland", ["丰宁坝上", "京北第一草原"], 2, 3)],
}

# Domestic destinations: (destination, scene, sights, days low, days high, price per day low, high).
DOMESTIC = [
    ("三亚", "island", ["蜈支洲岛", "南山", "亚龙湾", "天涯海角"], 4, 6, 380, 900),
    ("丽江", "oldtown", ["玉龙雪山", "束河古镇", "泸沽湖"], 5, 7, 350, 850),
    ("大理", "lake", ["洱海", "双廊", "苍山"], 4, 6, 330, 800),
    ("西双版纳", "forest", ["野象谷", "傣族园", "原始森林公园"], 4, 6, 360, 820),
    ("桂林", "canyon", ["漓江", "阳朔", "龙脊梯田", "遇龙河"], 3, 5, 320, 760),
    ("张家界", "mountain", ["天门山", "袁家界", "凤凰古城"], 4, 6, 330, 780),
    ("九寨沟", "lake", ["九寨沟", "黄龙"], 3, 5, 420, 950),
    ("拉萨", "snowmount", ["布达拉宫", "纳木错", "羊卓雍错", "林芝"], 6, 9, 450, 1050),
    ("乌鲁木齐", "grassland", ["天山天池", "喀纳斯", "赛里木湖", "吐鲁番"], 7, 11, 420, 980),
    ("敦煌", "desert", ["莫高窟", "鸣沙山月牙泉", "嘉峪关"], 4, 7, 400, 900),
    ("哈尔滨", "snow", ["冰雪大世界", "雪乡", "亚布力滑雪场"], 4, 6, 380, 880),
    ("长白山", "snowmount", ["长白山天池", "魔界", "温泉"], 4, 5, 400, 900),
    ("呼伦贝尔", "grassland", ["额尔古纳", "满洲里", "莫日格勒河"], 5, 7, 420, 900),
    ("厦门", "sea", ["鼓浪屿", "曾厝垵", "土楼"], 3, 5, 330, 760),
    ("青岛", "sea", ["崂山", "八大关", "金沙滩"], 3, 4, 300, 700),
    ("西安", "palace", ["兵马俑", "华清宫", "大雁塔", "华山"], 3, 5, 300, 720),
    ("黄山", "mountain", ["黄山", "宏村", "西递"], 3, 4, 320, 760),
    ("成都", "forest", ["大熊猫基地", "都江堰", "青城山", "乐山大佛"], 4, 6, 320, 760),
    ("重庆", "citynight", ["洪崖洞", "武隆天生三桥", "磁器口"], 3, 5, 300, 700),
    ("杭州", "pagoda", ["西湖", "灵隐寺", "千岛湖"], 3, 4, 320, 740),
    ("苏州", "oldtown", ["拙政园", "周庄", "同里"], 3, 4, 300, 680),
    ("北京", "palace", ["故宫", "八达岭长城", "颐和园", "天坛"], 4, 6, 330, 780),
    ("上海", "citynight", ["外滩", "城隍庙", "朱家角古镇"], 3, 4, 320, 760),
    ("稻城亚丁", "snowmount", ["亚丁", "稻城", "新都桥"], 6, 8, 430, 980),
    ("青海湖", "lake", ["青海湖", "茶卡盐湖", "塔尔寺"], 5, 8, 400, 900),
    ("武夷山", "mountain", ["天游峰", "九曲溪", "大红袍景区"], 3, 4, 300, 700),
    ("北海", "island", ["涠洲岛", "银滩", "老街"], 4, 5, 300, 680),
    ("昆明", "fields", ["石林", "滇池", "罗平油菜花"], 4, 6, 300, 720),
    ("贵阳", "canyon", ["黄果树瀑布", "西江千户苗寨", "荔波小七孔"], 4, 6, 320, 760),
]
YANGTZE_CRUISE = ("长江三峡", "canyon", ["三峡大坝", "神女峰", "白帝城"], 4, 6, 520, 1200)

# Outbound destinations: (destination, scene, sights, days low, days high, price per day low, high).
OUTBOUND = [
    ("泰国", "sea", ["曼谷", "芭提雅", "清迈"], 5, 7, 450, 1000),
    ("普吉岛", "island", ["皮皮岛", "珊瑚岛", "攀牙湾"], 5, 7, 520, 1150),
    ("日本", "snowmount", ["东京", "富士山", "京都", "大阪"], 5, 8, 900, 1900),
    ("韩国", "city", ["首尔", "济州岛", "明洞"], 4, 6, 650, 1400),
    ("新加坡", "citynight", ["滨海湾", "圣淘沙"], 4, 6, 800, 1600),
    ("马来西亚", "forest", ["吉隆坡", "马六甲", "槟城"], 5, 6, 620, 1300),
    ("巴厘岛", "island", ["金巴兰", "乌布", "蓝梦岛"], 5, 7, 700, 1500),
    ("马尔代夫", "island", ["水上屋", "浮潜"], 5, 7, 1500, 3200),
    ("越南", "canyon", ["下龙湾", "河内", "岘港"], 5, 7, 420, 950),
    ("柬埔寨", "pagoda", ["吴哥窟", "洞里萨湖"], 5, 6, 560, 1150),
    ("香港", "citynight", ["维多利亚港", "太平山顶", "海洋公园"], 3, 4, 450, 1000),
    ("澳门", "citynight", ["大三巴", "议事亭前地"], 2, 3, 300, 700),
    ("台湾", "lake", ["日月潭", "阿里山", "台北故宫"], 7, 8, 700, 1400),
    ("迪拜", "desert", ["哈利法塔", "沙漠冲沙"], 5, 7, 1100, 2300),
    ("土耳其", "desert", ["伊斯坦布尔", "卡帕多奇亚", "棉花堡"], 9, 12, 900, 1700),
    ("埃及", "desert", ["金字塔", "卢克索", "红海"], 8, 10, 900, 1700),
    ("法国", "city", ["巴黎", "卢浮宫", "普罗旺斯"], 9, 13, 1200, 2200),
    ("意大利", "oldtown", ["罗马", "佛罗伦萨", "威尼斯"], 9, 12, 1200, 2200),
    ("瑞士", "snowmount", ["少女峰", "琉森湖", "日内瓦"], 9, 12, 1400, 2500),
    ("澳大利亚", "sea", ["悉尼", "墨尔本", "大堡礁"], 8, 11, 1200, 2200),
    ("新西兰", "grassland", ["皇后镇", "罗托鲁瓦", "奥克兰"], 8, 10, 1300, 2300),
    ("美国", "city", ["纽约", "华盛顿", "旧金山", "洛杉矶"], 10, 14, 1300, 2300),
    ("斯里兰卡", "forest", ["康提", "加勒古堡", "本托塔"], 6, 8, 700, 1400),
]
OUTBOUND_CRUISES = [
    ("日本", "cruise", ["福冈", "长崎"], 5, 6, 600, 1200),
    ("韩国", "cruise", ["济州岛", "釜山"], 4, 5, 550, 1100),
    ("越南", "cruise", ["岘港", "下龙湾"], 5, 6, 600, 1200),
]

# Destinations that are not in the departure-city list get ids of their own: outbound ones
# from 900001 up, the others from 800001 up, so that none equals a city's zone id. Every
# other destination takes its zone id from the list.
OTHER_DESTINATION_IDS = {
    "北戴河": 800101, "坝上草原": 800102, "野三坡": 800103, "古北水镇": 800104, "白洋淀": 800105, "乌镇": 800201, "千岛湖": 800202,
    "安吉": 800301, "溧阳": 800302, "峨眉山": 800401, "四姑娘山": 800402, "海螺沟": 800403, "武隆": 800404, "大足": 800405,
    "酉阳": 800406, "仙女山": 800407, "华山": 800501, "壶口瀑布": 800502, "太白山": 800503, "神农架": 800505, "木兰天池": 800504,
    "永定": 800601, "武夷山": 800612, "平潭": 800602, "阳朔": 800603, "龙胜": 800604, "德天瀑布": 800605, "罗平": 800606,
    "抚仙湖": 800607, "元阳": 800608, "分界洲岛": 800609, "万宁": 800610, "保亭": 800611, "蓬莱": 800701, "泰山": 800702,
    "云台山": 800703, "曲阜": 800704, "台儿庄": 800705, "凤凰古城": 800706, "芙蓉镇": 800707, "涠洲岛": 800708, "东兴": 800709,
    "蓟州": 800710, "九寨沟": 800801, "敦煌": 800802, "长白山": 800803, "稻城亚丁": 800804, "青海湖": 800805, "长江三峡": 800806,
    "泰国": 900001, "普吉岛": 900002, "日本": 900003, "韩国": 900004, "新加坡": 900005, "马来西亚": 900006, "巴厘岛": 900007,
    "马尔代夫": 900008, "越南": 900009, "柬埔寨": 900010, "香港": 900011, "澳门": 900012, "台湾": 900013, "迪拜": 900014,
    "土耳其": 900015, "埃及": 900016, "法国": 900017, "意大利": 900018, "瑞士": 900019, "澳大利亚": 900020, "新西兰": 900021,
    "美国": 900022, "斯里兰卡": 900023,
}

THEMES_BY_SCENE = {
    "sea": ["海滨"], "island": ["海岛"], "mountain": ["登山"], "snowmount": ["雪山", "摄影"], "city": ["都市"],
    "citynight": ["都市", "夜景"], "desert": ["沙漠", "摄影"], "snow": ["冰雪"], "grassland": ["草原"],
    "lake": ["湖光山色"], "oldtown": ["古镇"], "forest": ["森林"], "cruise": ["邮轮"], "canyon": ["山水"],
    "fields": ["田园", "摄影"], "palace": ["历史文化"], "pagoda": ["历史文化"],
}

KIND_NAMES = {1: "跟团游", 2: "纯玩跟团", 3: "独立成团", 4: "自由行", 5: "自驾游", 6: "邮轮游"}
CN_DIGITS = "零一二三四五六七八九十"

AGENCY_WORDS = ["悦途", "山海", "云帆", "青禾", "远行", "晴川", "乐程", "锦程", "拾光", "漫游", "星程", "途美",
                "嘉行", "天合", "和美", "鸿途", "览胜", "知行", "风雅", "望远", "长风", "揽月", "行云", "逸游",
                "南北", "四季", "千里", "繁星", "驿路", "时光", "乐享", "浮云", "信达", "鹏程", "佳途", "远山",
                "沐风", "闲云", "晨曦", "畅游", "途乐", "海阔", "百川", "金帆"]
SURNAMES = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何林罗高郑梁谢宋唐许韩冯邓曹彭曾肖田董潘袁蔡蒋余于杜叶程魏苏吕丁任沈姚卢"
GIVEN = ["伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "秀英",
         "霞", "平", "刚", "桂英", "晓东", "文婷", "雪梅", "海燕", "建华", "志强", "丽华", "春燕", "一鸣", "子涵"]


def money(rng, value):
    """A price as agencies write them: whole tens, sometimes ending in 9."""
    value = max(10, int(round(value / 10.0)) * 10)
    return value - 1 if rng.random() < 0.3 else value


def day_word(days):
    return "一日游" if days == 1 else f"{days}日游"


def pick_kind(rng, route_type, city):
    weights = dict(KIND_WEIGHTS[route_type])
    if route_type == "chujing" and city not in PORT_CITIES:
        weights[1] += weights.pop(6)
    kinds = list(weights)
    return rng.choices(kinds, weights=[weights[k] for k in kinds])[0]


def pick_sights(rng, sights, most):
    count = rng.randint(1, min(most, len(sights)))
    return rng.sample(sights, count)


def named(dest, names):
    """Destination and sights as a title starts: "元阳梯田", not "元阳元阳梯田"."""
    return names if names.startswith(dest) else dest + names


def local_route(rng, city, kind):
    sights = LOCAL[city]
    days = 1 if rng.random() < 0.8 else rng.choice([2, 3])
    chosen = rng.sample(sights, min(len(sights), 1 if days == 1 and rng.random() < 0.5 else 2))
    names = "+".join(s for s, _ in chosen)
    if kind == 2:
        title = f"{names}纯玩{day_word(days)}（无购物）"
    elif kind == 3:
        title = f"{names}私家团{day_word(days)}（2人起）"
    elif kind == 5:
        title = f"{names}自驾{day_word(days)}（含门票）"
    else:
        title = f"{names}{day_word(days)}" if days == 1 else f"{city}{names}{days}日游"
    per_day = rng.choice([rng.uniform(55, 95), rng.uniform(100, 300), rng.uniform(260, 420)])
    if kind == 3:
        per_day *= 1.6
    return dict(dest=city, scene=chosen[0][1], sights=[s for s, _ in chosen], days=days, title=title,
                pelm=money(rng, per_day * days), traffic="旅游大巴" if kind != 5 else "自驾")


def nearby_route(rng, city, kind):
    dest, scene, sights, lo, hi = rng.choice(NEARBY[city])
    days = rng.randint(lo, hi)
    if kind == 5:
        days = max(days, 2)
    chosen = pick_sights(rng, sights, 2)
    names = "+".join(chosen)
    if kind == 2:
        title = f"{named(dest, names)}{days}日纯玩游"
    elif kind == 3:
        title = f"{named(dest, names)}{days}日私家团"
    elif kind == 4:
        days = max(days, 2)
        title = f"{dest}{days}天{days - 1}晚自由行（含酒店）"
    elif kind == 5:
        title = f"{named(dest, names)}{days}日自驾游"
    else:
        title = f"{named(dest, names)}{day_word(days)}"
    per_day = rng.uniform(150, 520) if kind != 5 else rng.uniform(90, 260)
    if days == 1 and rng.random() < 0.25:
        per_day = rng.uniform(60, 95)
    traffic = {5: "自驾", 4: "高铁往返"}.get(kind, rng.choice(["大巴往返", "大巴往返", "高铁往返"]))
    return dict(dest=dest, scene=scene, sights=chosen, days=days, title=title, pelm=money(rng, per_day * days),
                traffic=traffic)


def domestic_route(rng, city, kind):
    if kind == 6:
        dest, scene, sights, lo, hi, p_lo, p_hi = YANGTZE_CRUISE
    else:
        dest, scene, sights, lo, hi, p_lo, p_hi = rng.choice([d for d in DOMESTIC if d[0] != city])
    days = rng.randint(lo, hi)
    chosen = pick_sights(rng, sights, 3)
    names = "+".join(chosen)
    far = dest in ("三亚", "丽江", "大理", "西双版纳", "拉萨", "乌鲁木齐", "敦煌", "哈尔滨", "呼伦贝尔",
                   "稻城亚丁", "青海湖", "九寨沟", "长白山", "北海", "昆明", "贵阳")
    way = rng.choice(["双飞", "双飞", "双卧"] if far else ["高铁", "双飞", "双卧"])
    traffic = {"双飞": "飞机往返", "双卧": "火车往返", "高铁": "高铁往返"}[way]
    per_day = rng.uniform(p_lo, p_hi)
    if kind == 2:
        title = f"{named(dest, names)}{way}{days}日纯玩（无购物）"
    elif kind == 3:
        title = f"{named(dest, names)}{days}日独立成团（2人起）"
        per_day *= 1.3
    elif kind == 4:
        title = f"{dest}{days}天{days - 1}晚自由行（机票+酒店）"
        traffic = "飞机往返" if way != "高铁" else "高铁往返"
    elif kind == 5:
        title = f"{named(dest, names)}{days}日自驾之旅" + ("（落地租车）" if way != "高铁" else "")
        traffic = "自驾"
        per_day = rng.uniform(120, 320)
    elif kind == 6:
        title = f"长江三峡豪华游轮{days}日游（{names}）"
        traffic = "邮轮"
    else:
        title = f"{named(dest, names)}{way}{days}日游"
    if rng.random() < 0.07 and kind not in (3, 6):  # an off-season special
        per_day = rng.uniform(110, 160)
        title = "【淡季特惠】" + title
    return dict(dest=dest, scene=scene, sights=chosen, days=days, title=title, pelm=money(rng, per_day * days),
                traffic=traffic)


def outbound_route(rng, city, kind):
    if kind == 6:
        dest, scene, sights, lo, hi, p_lo, p_hi = rng.choice(OUTBOUND_CRUISES)
    else:
        dest, scene, sights, lo, hi, p_lo, p_hi = rng.choice(OUTBOUND)
    days = rng.randint(lo, hi)
    chosen = pick_sights(rng, sights, 3)
    names = "+".join(chosen)
    per_day = rng.uniform(p_lo, p_hi)
    traffic = "飞机往返"
    if kind == 2:
        title = f"{named(dest, names)}{days}日纯玩（0自费）"
    elif kind == 3:
        title = f"{named(dest, names)}{days}日私家小团"
        per_day *= 1.3
    elif kind == 4:
        title = f"{dest}{days}天{days - 1}晚自由行（含往返机票）"
    elif kind == 6:
        title = f"{dest}邮轮{days}天{days - 1}晚（{'+'.join(chosen)}，{city}往返）"
        traffic = "邮轮"
    else:
        title = f"{named(dest, names)}{days}日跟团游"
    return dict(dest=dest, scene=scene, sights=chosen, days=days, title=title, pelm=money(rng, per_day * days),
                traffic=traffic)


MAKERS = {"bendi": local_route, "zhoubian": nearby_route, "guonei": domestic_route, "chujing": outbound_route}


def features(rng, route_type, kind, sights, days, traffic):
    parts = []
    if sights:
        parts.append("精华景点一次游遍：" + "、".join(sights))
    if kind == 2:
        parts.append("纯玩不进购物店")
    elif kind == 3:
        parts.append("一家一团，专车专导，行程可按需调整")
    elif kind == 4:
        parts.append("自由安排每日行程，酒店可选")
    elif kind == 5:
        parts.append("提供自驾路书与沿途补给建议")
    elif kind == 6:
        parts.append("船上餐饮与娱乐全含，靠岸观光")
    if days > 1:
        parts.append(rng.choice(["全程入住舒适型酒店", "全程入住四星标准酒店", "升级一晚特色民宿", "精选当地特色酒店"]))
        breakfasts = days - 1
        parts.append(f"含{breakfasts}早{max(1, days - 2)}正" if kind in (1, 2, 3) else f"含{breakfasts}早")
    else:
        parts.append(rng.choice(["含景点首道门票与午餐", "含景点门票，专业导游讲解", "市区指定地点集合出发"]))
    if traffic == "飞机往返" and route_type == "chujing":
        parts.append("含往返国际机票及税费")
    return "；".join(parts) + "。"


def themes_for(rng, scene, kind, route_type, title):
    themes = list(THEMES_BY_SCENE[scene])
    if kind == 6 and "邮轮" not in themes:
        themes.append("邮轮")
    if "温泉" in title:
        themes.append("温泉")
    if "滑雪" in title or scene == "snow":
        themes.append("滑雪")
    if scene in ("island", "sea") and route_type == "chujing" and rng.random() < 0.6:
        themes.append("蜜月")
    if rng.random() < 0.3:
        themes.append("亲子")
    return themes


def read_zone_ids(path):
    ids = {}
    with open(path, encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row["rank"] == "1":
                ids.setdefault(row["CN"], int(row["zone_id"]))
    return ids


def make_agencies(rng, zone_ids):
    agencies = []
    words = list(AGENCY_WORDS)
    rng.shuffle(words)
    next_id = 3001
    for name, area, digits, districts, roads in CITIES:
        for k in range(3 if name in BIG_CITIES else 2):
            word = words.pop()
            outbound = k == 0 or rng.random() < 0.5
            title = f"{name}{word}{'国际旅行社' if outbound else rng.choice(['旅行社', '假期旅游有限公司'])}"
            number = str(rng.randint(2, 8)) + "".join(str(rng.randint(0, 9)) for _ in range(digits - 1))
            fax = str(rng.randint(2, 8)) + "".join(str(rng.randint(0, 9)) for _ in range(digits - 1))
            contact = rng.choice(SURNAMES) + rng.choice(GIVEN)
            ceo = rng.choice(SURNAMES) + rng.choice(GIVEN)
            place = rng.randrange(len(districts))
            address = f"{name}市{districts[place]}{roads[place]}{rng.randint(1, 399)}号{rng.choice(['', 'A座', 'B座', '大厦'])}" \
                      f"{rng.randint(2, 28)}层{rng.randint(1, 30):02d}室"
            code = "CJ" if outbound else "GN"
            license_id = f"L-{PROVINCE_CODES[name]}-{code}{rng.randint(1, 2999):05d}"
            scope = "国内旅游、入境旅游、出境旅游" if outbound else "国内旅游、入境旅游"
            years = rng.randint(5, 25)
            intro = (f"<p>{title}成立{years}年，专注{name}出发的{'国内与出境' if outbound else '国内'}旅游线路。</p>"
                     f"<p>门店地址：{address}。线路均由资深导游带队，<b>明码标价</b>，欢迎来电咨询。</p>")
            agencies.append(dict(
                id=next_id, title=title, zone_id=zone_ids[name], city=name, address=address,
                contact_name=contact, contact_tel=f"{area}-{number}", real_tel=f"{area}{number}",
                fax=f"{area}-{fax}", email=f"service{next_id}@example.com", url=f"http://lxs{next_id}.example.com/",
                cert_status=rng.choice([1, 2, 2, 3, 3]), licenseID=license_id, legal_CEO=ceo,
                business_type=scope, intro=intro, smallpic=f"pic/agency-{(next_id - 3001) % 8 + 1}.png",
                outbound=outbound))
            next_id += 1
    return agencies


def make_routes(rng, zone_ids, agencies):
    routes = []
    for city, *_ in CITIES:
        plan = PLAN_BIG if city in BIG_CITIES else PLAN_SMALL
        city_agencies = [a for a in agencies if a["city"] == city]
        for route_type, count in plan.items():
            for _ in range(count):
                kind = pick_kind(rng, route_type, city)
                r = MAKERS[route_type](rng, city, kind)
                offering = [a for a in city_agencies if a["outbound"]] if route_type == "chujing" else city_agencies
                agency = rng.choice(offering)
                dest_id = zone_ids[r["dest"]] if r["dest"] in zone_ids else OTHER_DESTINATION_IDS[r["dest"]]
                variant = rng.randint(1, 3)
                scene = "cruise" if kind == 6 and route_type == "chujing" else r["scene"]
                pelm = r["pelm"]
                every_day = route_type in ("bendi", "zhoubian") or kind in (4, 5)
                routes.append(dict(
                    title=r["title"], type_en=route_type, typeid2=kind, zone_id=zone_ids[city], from_city=city,
                    dest=r["dest"], dest_id=dest_id, tour_date=r["days"],
                    price=int(round(pelm * rng.uniform(1.08, 1.35) / 10.0)) * 10 + 10 if pelm >= 100 else pelm + 20,
                    price_pelm=pelm, price_child=money(rng, pelm * rng.uniform(0.6, 0.85)),
                    hits=int(rng.lognormvariate(6.2, 1.3)) + 3, lxs_id=agency["id"],
                    smallpic=f"pic/{scene}-{variant}.png", bigpic=f"pic/{scene}-{variant}-wide.png",
                    group_date=1 if every_day else 2,
                    depart_weekdays=[] if every_day else sorted(rng.sample(range(1, 8), rng.randint(1, 3))),
                    earlier_date={"bendi": 1, "zhoubian": rng.randint(1, 3), "guonei": rng.randint(3, 7)}.get(
                        route_type, 30 if kind == 6 else (5 if r["dest"] in ("香港", "澳门") else rng.randint(7, 21))),
                    traffic=r["traffic"],
                    features=features(rng, route_type, kind, r["sights"], r["days"], r["traffic"]),
                    themes=themes_for(rng, scene, kind, route_type, r["title"])))
    rng.shuffle(routes)
    for n, route in enumerate(routes):
        route["id"] = 10001 + n
    keys = ["id", "title", "type_en", "typeid2", "zone_id", "from_city", "dest", "dest_id", "tour_date", "price",
            "price_pelm", "price_child", "hits", "lxs_id", "smallpic", "bigpic", "group_date", "depart_weekdays",
            "earlier_date", "traffic", "features", "themes"]
    return [{k: route[k] for k in keys} for route in routes]


def make_listing_agencies():
    """Twelve more Beijing agencies without routes, so that the agency list of Beijing has a second
    page, and agencies whose detail leaves fields out or carries odd values: 3102 no fax and the
    number 0 for licence and telephone, 3103 numbers for them, fax 0 and no introduction, 3104 only
    a name, 3105 a telephone that is no number, 3106 an introduction with a link, a script and a
    picture."""
    names = ["北京青禾旅行社", "北京远帆国际旅行社", "北京长风旅行社", "北京云游四海旅行社", "北京丝路行旅行社",
             "北京春晖旅行社", "北京&伙伴旅行社", "北京海棠国际旅行社", "北京望京旅行社", "北京燕山旅行社",
             "北京胡同假期旅行社", "北京京华旅行社"]
    people = ["刘洋", "陈静", "杨帆", "周丽", "吴刚", "郑爽", "孙悦", "冯涛", "褚明", "卫红", "蒋波", "沈琳"]
    rows = []
    for i, name in enumerate(names):
        n = 3101 + i
        escaped = name.replace("&", "&amp;")
        rows.append(dict(
            id=n, title=name, zone_id=110100, city="北京", address=f"北京市东城区东直门内大街{10 + i}号{i + 2}层",
            contact_name=people[i], contact_tel=f"010-6{4000000 + n}", real_tel=f"0106{4000000 + n}",
            fax=f"010-8{4000000 + n}", email=f"service{n}@example.com", url=f"http://lxs{n}.example.com/",
            cert_status=[0, 1, 2, 3][i % 4], licenseID=f"L-BJ-GN0{n}", legal_CEO=people[(i + 5) % 12],
            business_type="国内旅游、入境旅游",
            intro=f"<p>{escaped}专注北京出发的周边与国内旅游线路。</p><p>节假日&nbsp;照常营业，<b>明码标价</b>。</p>",
            smallpic=f"pic/agency-{1 + i % 8}.png"))
    rows[1].pop("fax")
    rows[1]["licenseID"] = 0
    rows[1]["contact_tel"] = 0
    rows[2]["intro"] = ""
    rows[2]["fax"] = 0
    rows[2]["licenseID"] = 110108
    rows[2]["contact_tel"] = 13800138000
    rows[3] = dict(id=3104, title="北京云游四海旅行社", zone_id=110100, city="北京", smallpic="pic/agency-4.png")
    rows[4]["real_tel"] = "010-6400 3105<script>"
    rows[5]["intro"] = ('<p>来自<a href="http://evil.example.com/">链接</a>的介绍 &lt;b&gt;不是粗体&lt;/b&gt;</p>'
                        '<script>alert(1)</script><img src="http://evil.example.com/x.png">')
    return rows


def write_rows(path, key, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("{\"%s\": [\n" % key)
        f.write(",\n".join(json.dumps(row, ensure_ascii=False, separators=(",", ":")) for row in rows))
        f.write("\n]}\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.join(here, "..", "data"))
    parser.add_argument("--cities", default=os.path.join(here, "..", "..", "..", "resources", "departure-cities.csv"))
    args = parser.parse_args()

    zone_ids = read_zone_ids(args.cities)
    missing = [c for c, *_ in CITIES if c not in zone_ids]
    if missing:
        raise SystemExit(f"not in {args.cities}: {', '.join(missing)}")
    with open(os.path.join(args.data, "config.json"), encoding="utf-8") as f:
        config = json.load(f)
    clash = sorted(set(OTHER_DESTINATION_IDS) & set(zone_ids))
    if clash:
        raise SystemExit(f"destinations with two ids: {', '.join(clash)}")
    kinds_in_config = {int(k["id"]) for k in config["typeid2"]}
    if set(KIND_NAMES) != kinds_in_config:
        raise SystemExit(f"route kinds of config.json changed: {sorted(kinds_in_config)}")

    rng = random.Random(SEED)
    agencies = make_agencies(rng, zone_ids)
    routes = make_routes(rng, zone_ids, agencies)
    for agency in agencies:
        del agency["outbound"]
    agencies += make_listing_agencies()
    write_rows(os.path.join(args.data, "routes.json"), "routes", routes)
    write_rows(os.path.join(args.data, "agencies.json"), "agencies", agencies)
    print(f"{len(routes)} routes from {len(CITIES)} cities, {len(agencies)} agencies")


if __name__ == "__main__":
    main()
