#pragma once

// Statuses of the notice overlay (UIContentViewMgr): which picture, text and button it shows.
enum NoticeStatus : int {
    NoticeNone = 0,                 // remove the overlay and show the content
    NoticeUnknownError = 1,         // "额哦，出现未知错误。"
    NoticeNetworkFailure = 2,       // network text by reachability, "刷新"
    NoticeNoRoutes = 3,             // empty: no route matches
    NoticeRouteLoadFailed = 4,      // "线路数据加载失败，请刷新重试。", "刷新"
    NoticeRouteExpired = 5,         // "请求的线路已过期。"
    NoticeRouteReloadFailed = 6,    // as 4
    NoticeNoAgencies = 7,           // empty: no agency matches
    NoticeAgencyListFailed = 8,     // "旅行社数据加载失败，请刷新重试。", "刷新"
    NoticeAgencyUnavailable = 9,    // "所请求的旅行社信息无法显示。"
    NoticeAgencyDetailFailed = 10,  // "旅行社信息加载失败，请刷新重试。"
    NoticeNoOrders = 11,            // empty: "您还没有任何订单记录。"
    NoticeNoFavorites = 12,         // empty: "您暂时没有收藏任何线路。"
};
