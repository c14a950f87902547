// The play scene's dialogs: every one a panel over a veil that eats the taps
// beside it, a title in the panel's band, its text, and buttons tagged for
// the controller's touch table.
#include <string>

#include "levels/settings_keys.h"
#include "localization/localization_tables.h"
#include "menus/switch_control.h"
#include "platform/engine/engine.h"
#include "play/level_labels.h"
#include "scenes/gameplay_templates.h"
#include "ui/dialog_entrance.h"
#include "ui/template_builder.h"

namespace shunter {

namespace {

using ui::ButtonLook;
using ui::PanelLook;
using ui::TemplateBuilder;
using ui::TextStyle;

// ---- The layout: world units from the dialog's centre; larger z is farther. ----
constexpr float PanelWidth = 10;
constexpr float SwitchRowStep = 1.15f;  // between the pause menu's rows of switches
constexpr float ConfirmHeight = 8, MenuHeight = 9.4f + SwitchRowStep, NoticeHeight = 7.5f, FailedHeight = 8.6f;
constexpr float ContentZ = -22;
constexpr float BodyWidth = 8.6f;
// A won level's dialogs are held by the play scene until its trains have left
// the view, and never show sooner than this after the winning move.
constexpr float WinDialogDelay = 0.5f;

constexpr TextStyle BodyStyle{0.6f, art::ui::Ink};
constexpr TextStyle ReasonStyle{0.72f, art::ui::Warning};
constexpr TextStyle OfferStyle{0.62f, art::ui::Ink};
constexpr TextStyle CaptionStyle{0.55f, art::ui::InkSoft, TextAlign::Right};
// The string tables ask for smaller text in some languages (German and
// Spanish moves 85 of 110, Spanish switches 100 of 135); these captions start
// large enough that the smallest still reads on a 640 x 360 window, 0.45 at
// a dialog's scale, while their boxes hold the others back.
constexpr TextStyle WinCaptionStyle{0.6f, art::ui::InkSoft, TextAlign::Right};
constexpr TextStyle SwitchCaptionStyle{0.61f, art::ui::InkSoft, TextAlign::Right};
constexpr TextStyle ValueStyle{0.62f, art::ui::Header, TextAlign::Left};
constexpr TextStyle PriceStyle{0.6f, art::ui::TextOnDark};
constexpr TextStyle FreeStyle{0.55f, art::ui::ButtonGreen};
constexpr TextStyle CoinPriceStyle{0.55f, art::ui::Ink, TextAlign::Left};
constexpr float PriceRoom = 0.7f;          // the price's line above the undo button
constexpr float ButtonHalfHeight = 0.7f;   // of the wide buttons

// The painted panel's title band, scaled with the panel's height.
constexpr float PaintedPanelHeight = 7;
constexpr float BandMiddleFromTop = 0.78f, BandBottomFromTop = 1.38f;

PanelLook panelOf(float height) {
    const float scale = height / PaintedPanelHeight;
    return {"panel", {PanelWidth, height}, height / 2 - BandMiddleFromTop * scale, 8.4f};
}
float bandBottom(float height) { return height / 2 - BandBottomFromTop * height / PaintedPanelHeight; }

// Buttons stand this far above the panel's bottom edge (their middle).
constexpr float ButtonRowFromBottom = 1.45f;
float buttonRow(float height) { return -height / 2 + ButtonRowFromBottom; }
constexpr float ButtonPairX = 2.35f;  // two wide buttons side by side
constexpr float RoundButtonX = 3.55f; // a round button beside a long one
constexpr float LongButtonWidth = 6.1f, LongButtonX = 1.0f;

// The body fills the panel between the band and the buttons.
Vec3 bodyCentre(float height) {
    return {0, (bandBottom(height) + buttonRow(height) + 0.7f) / 2, ContentZ};
}
Vec2 bodyBox(float height) { return {BodyWidth, bandBottom(height) - buttonRow(height) - 1.3f}; }

// What an undo costs, over its button: "Free" while the attempt's free coins
// last, else one coin. The play scene shows the one that holds when it opens
// the dialog.
void undoPrice(const TemplateBuilder& b, ObjectHandle dialog, float y) {
    ObjectHandle price = b.node("Price", dialog, {ButtonPairX, y, ContentZ});
    b.label("Free", price, {}, "LABEL_Free", FreeStyle, {ui::WideGreen.size.x, PriceRoom});
    ObjectHandle coin = b.node("OneCoin", price, {});
    b.sprite("Coin", coin, {-0.35f, 0, 0}, "icon_coin", {0.6f, 0.6f});
    b.valueLabel("Count", coin, {0.1f, 0, 0}, "1", CoinPriceStyle);
    b.world().get(coin)->setActive(false);
}

// A question with a yes and a back button: undo, restart, the no-solution
// offer; an undo's shows its price above the yes.
ObjectHandle confirmDialog(const TemplateBuilder& b, const std::string& name, std::string_view titleKey,
                           std::string_view bodyKey, const std::string& confirmTag, std::string_view confirmIcon,
                           std::string_view confirmKey, const std::string& cancelTag, bool priced = false,
                           float extraRow = 0) {
    const float height = ConfirmHeight + extraRow;
    ObjectHandle d = b.dialog(name, panelOf(height), titleKey);
    const float y = buttonRow(height);
    Vec3 body = bodyCentre(height);
    Vec2 box = bodyBox(height);
    // A row of the caller's between the text and the price.
    body.y += extraRow / 2;
    box.y -= extraRow;
    if (priced) {
        body.y += PriceRoom / 2;
        box.y -= PriceRoom;
        undoPrice(b, d, y + ButtonHalfHeight + PriceRoom / 2);
    }
    b.label("Body", d, body, bodyKey, BodyStyle, box);
    b.button(cancelTag, d, {-ButtonPairX, y, ContentZ}, ui::WideBlue, "icon_arrow_left", {});
    b.button(confirmTag, d, {ButtonPairX, y, ContentZ}, ui::WideGreen, confirmIcon, confirmKey);
    return d;
}

// The no-solution question when the help mode knows where the play went
// wrong: under the text, a button across the panel that undoes every move
// back to there, with the number of moves it takes back ("Count").
ObjectHandle noSolutionHelpDialog(const TemplateBuilder& b) {
    constexpr float BackRow = 1.7f;
    ObjectHandle d = confirmDialog(b, "UndoSemaforeHelpPrefab", "LABEL_Undo", "DIALOG_NoWayFromHere", "UndoConfirm",
                                   "icon_undo", "LABEL_Undo", "UndoCancel", true, BackRow);
    const float y = buttonRow(ConfirmHeight + BackRow) + ButtonHalfHeight + PriceRoom + BackRow / 2;
    constexpr float Width = 2 * ButtonPairX + 4.2f;
    ObjectHandle back =
        b.button("UndoBackToHere", d, {0, y, ContentZ}, ui::WideBlue, "icon_undo", "LABEL_UndoBackHere", Width);
    b.valueLabel("Count", back, {Width / 2 - 0.75f, 0.05f, -0.1f}, "", PriceStyle);
    return d;
}

// A message with one OK button.
ObjectHandle noticeDialog(const TemplateBuilder& b, const std::string& name, std::string_view titleKey,
                          std::string_view titleIcon, std::string_view bodyKey, const std::string& okTag) {
    ObjectHandle d = b.dialog(name, panelOf(NoticeHeight), titleKey, titleIcon);
    b.label("Body", d, bodyCentre(NoticeHeight), bodyKey, BodyStyle, bodyBox(NoticeHeight));
    b.button(okTag, d, {0, buttonRow(NoticeHeight), ContentZ}, ui::WideGreen, "icon_check", {});
    return d;
}

// A switch of the pause menu: the caption, and the switch itself, which is
// the tapped object and carries the `switchControl`.
ObjectHandle menuSwitch(const TemplateBuilder& b, ObjectHandle menu, const std::string& tag,
                        const std::string& captionName, std::string_view captionKey, const std::string& key, float x,
                        float y) {
    constexpr float CaptionWidth = 2.2f, SwitchGap = 0.2f;
    constexpr Vec2 SwitchSize{1.6f, 0.9f};
    ObjectHandle caption =
        b.label(captionName, menu, {x - SwitchGap, y, ContentZ}, captionKey, SwitchCaptionStyle, {CaptionWidth, 0.8f});
    b.switchButton<switchControl>(tag, menu, {x + SwitchGap + SwitchSize.x / 2, y, ContentZ}, SwitchSize, key);
    return caption;
}

ObjectHandle pauseMenu(const TemplateBuilder& b) {
    ObjectHandle d = b.dialog("MenuPrefab", panelOf(MenuHeight), "LABEL_Pause");
    const float top = bandBottom(MenuHeight) - 1.1f;
    constexpr float RowStep = 1.55f;
    b.button("PausePlayButton", d, {-ButtonPairX, top, ContentZ}, ui::WideGreen, "icon_play", "LABEL_Play");
    b.button("PauseLevelSelectButton", d, {ButtonPairX, top, ContentZ}, ui::WideBlue, "icon_home",
             "LABEL_Home");
    b.button("PauseUndoButton", d, {-ButtonPairX, top - RowStep, ContentZ}, ui::WideBlue, "icon_undo",
             "LABEL_Undo");
    b.button("PauseRestartButton", d, {ButtonPairX, top - RowStep, ContentZ}, ui::WideBlue,
             "icon_restart", "LABEL_Restart");
    const float switches = top - 2 * RowStep;
    // Each switch group is its caption's right end and the switch's left end.
    constexpr float MusicX = -2.0f, TipsX = 2.8f;
    b.shareSize(
        {menuSwitch(b, d, "SwitchMusic", "MusicCaption", "LABEL_Music", std::string(keys::CommonMusic.key), MusicX,
                    switches),
         menuSwitch(b, d, "SwitchEasyMode", "TipsCaption", "LABEL_Tips", std::string(keys::EasyMode.key), TipsX,
                    switches),
         menuSwitch(b, d, "SwitchSound", "SoundCaption", "LABEL_Sounds", std::string(keys::SoundEffects.key), MusicX,
                    switches - SwitchRowStep),
         menuSwitch(b, d, "SwitchHelpMode", "HelpCaption", "LABEL_HelpMode", std::string(keys::HelpMode.key), TipsX,
                    switches - SwitchRowStep)});
    // Help is off until the player asks for it.
    if (auto* help = b.world().component<switchControl>(b.world().get(d)->findChild("SwitchHelpMode")))
        help->fallback = std::string(keys::HelpMode.fallback);
    b.button("WatchVideo", d, {0, buttonRow(MenuHeight), ContentZ}, ui::WideGreen, "icon_video", "LABEL_Watch",
             2 * ButtonPairX + ui::WideGreen.size.x);
    return d;
}

ObjectHandle shopDialog(const TemplateBuilder& b) {
    ObjectHandle d = b.dialog("ShopInGamePlayPrefab", panelOf(ConfirmHeight), "LABEL_Shop");
    const float y = buttonRow(ConfirmHeight);
    const float coinsY = y + 1.5f;
    const float top = bandBottom(ConfirmHeight);
    b.label("Body", d, {0, (top + coinsY + 0.5f) / 2, ContentZ}, "DIALOG_NoCoins", BodyStyle,
            {BodyWidth, top - coinsY - 0.8f});
    b.sprite("CoinIcon", d, {-2.6f, coinsY, ContentZ}, "icon_coin", {0.7f, 0.7f});
    b.label("CoinsCaption", d, {0, coinsY, ContentZ}, "LABEL_Coins", CaptionStyle, {2, 0.7f});
    ObjectHandle coins = b.valueLabel("Coins", d, {0.3f, coinsY, ContentZ}, "0", ValueStyle);
    b.world().get(coins)->addComponent<GetCoinNo>();
    // The text above says what the video gives; the buttons only show the way.
    b.button("CancelWatchVideo", d, {-ButtonPairX, y, ContentZ}, ui::WideBlue, "icon_arrow_left", {});
    b.button("WatchVideo", d, {ButtonPairX, y, ContentZ}, ui::WideGreen, "icon_video", {});
    return d;
}

// One reason the level failed and its offer, copied into the failure dialog.
ObjectHandle failureReason(const TemplateBuilder& b, const std::string& name, std::string_view reasonKey,
                           std::string_view offerKey) {
    const float top = bandBottom(FailedHeight);
    ObjectHandle r = b.templateRoot(name);
    b.label("Reason", r, {0, top - 0.75f, ContentZ}, reasonKey, ReasonStyle, {BodyWidth, 1.1f});
    const float offerTop = top - 1.45f, offerBottom = buttonRow(FailedHeight) + 0.9f;
    b.label("Offer", r, {0, (offerTop + offerBottom) / 2, ContentZ}, offerKey, OfferStyle,
            {BodyWidth, offerTop - offerBottom});
    return r;
}

ObjectHandle failedDialog(const TemplateBuilder& b) {
    ObjectHandle d = b.dialog("GameFailedPrefab", panelOf(FailedHeight), "DIALOG_LevelFailed");
    auto& manager = b.world().get(d)->addComponent<LevelFailedManager>();
    manager.TimeLabelPrefab = failureReason(b, "TimeLabel", "DIALOG_TimeExp", "DIALOG_Buy30Seconds");
    manager.MoveLabelPrefab = failureReason(b, "MoveLabel", "DIALOG_MovesExc", "DIALOG_Buy10Moves");
    const float y = buttonRow(FailedHeight);
    b.button("PauseLevelSelectButton", d, {-3.7f, y, ContentZ}, ui::Round, "icon_home", {});
    b.button("RestartConfirm", d, {-1.95f, y, ContentZ}, ui::Round, "icon_restart", {});
    ObjectHandle buy = b.button("BuyGoodsForCoins", d, {2.1f, y, ContentZ}, ui::WideGreen, "icon_coin", {});
    // The price beside the coin: one coin buys the time or the moves.
    GameObject* icon = b.world().get(b.world().get(buy)->findChild("Icon"));
    if (icon) icon->setLocalPosition({-0.45f, icon->localPosition().y, icon->localPosition().z});
    b.valueLabel("Price", buy, {0.35f, 0.075f, -0.1f}, "1", PriceStyle);
    return d;
}

ObjectHandle levelWinDialog(const TemplateBuilder& b) {
    ObjectHandle d = b.dialog("GameWinGamePlayPrefab", panelOf(ConfirmHeight), "DIALOG_LevelComplete");
    const float top = bandBottom(ConfirmHeight);
    struct Star {
        float x, y, size;
    };
    // The middle star stands highest, clear of the title band.
    constexpr Star Stars[] = {{-1.7f, -1.1f, 1.15f}, {0, -0.95f, 1.45f}, {1.7f, -1.1f, 1.15f}};
    for (const Star& s : Stars) b.sprite("Star", d, {s.x, top + s.y, ContentZ}, "icon_star", {s.size, s.size});
    const float rows = top - 2.35f;
    constexpr float RowStep = 0.9f, ValueX = 0.3f, CaptionX = -0.2f;
    ObjectHandle levelCaption =
        b.label("LevelCaption", d, {CaptionX, rows, ContentZ}, "LABEL_Level", WinCaptionStyle, {4, 0.75f});
    ObjectHandle level = b.valueLabel("LevelNumber", d, {ValueX, rows, ContentZ}, "1", ValueStyle);
    b.world().get(level)->addComponent<GetLevelNo>();
    b.shareSize({levelCaption, b.label("MovesCaption", d, {CaptionX, rows - RowStep, ContentZ}, "LABEL_Moves",
                                       WinCaptionStyle, {4, 0.75f})});
    ObjectHandle moves = b.valueLabel("Moves", d, {ValueX, rows - RowStep, ContentZ}, "0", ValueStyle);
    b.world().get(moves)->addComponent<GetMovesNo>();
    const float y = buttonRow(ConfirmHeight);
    b.button("PauseLevelSelectButton", d, {-RoundButtonX, y, ContentZ}, ui::Round, "icon_home", {});
    b.button("LevelWinNext", d, {LongButtonX, y, ContentZ}, ui::WideGreen, "icon_arrow_right", "LABEL_Next",
             LongButtonWidth);
    b.world().get(d)->getComponent<DialogEntrance>()->delay = WinDialogDelay;
    return d;
}

ObjectHandle levelsCompleteDialog(const TemplateBuilder& b) {
    ObjectHandle d = b.dialog("GamesLevelCompletePrefab", panelOf(NoticeHeight), "DIALOG_Complete");
    const float top = bandBottom(NoticeHeight), y = buttonRow(NoticeHeight);
    constexpr float CrownSize = 1.5f;
    b.sprite("Crown", d, {0, top - 0.35f - CrownSize / 2, ContentZ}, "icon_crown", {CrownSize, CrownSize});
    const float textTop = top - 0.5f - CrownSize;
    b.label("Body", d, {0, (textTop + y + 0.7f) / 2, ContentZ}, "DIALOG_ComingSoon", BodyStyle,
            {BodyWidth, textTop - y - 0.9f});
    b.button("ComplettePrefabOKButton", d, {0, y, ContentZ}, ui::WideGreen, "icon_check", {});
    b.world().get(d)->getComponent<DialogEntrance>()->delay = WinDialogDelay;
    return d;
}

}  // namespace

void buildGamePlayDialogs(const TemplateBuilder& b, GamePlayTemplates& out) {
    out.UndoPrefab = confirmDialog(b, "UndoPrefab", "LABEL_Undo", "DIALOG_Undo", "UndoConfirm", "icon_undo",
                                   "LABEL_Undo", "UndoCancel", true);
    out.RestartPrefab = confirmDialog(b, "RestartPrefab", "LABEL_Restart", "DIALOG_Restart", "RestartConfirm",
                                      "icon_restart", "LABEL_Restart", "RestartCancel");
    out.UndoSemaforePrefab = confirmDialog(b, "UndoSemaforePrefab", "LABEL_Undo", "DIALOG_NoSolutions",
                                           "UndoConfirm", "icon_undo", "LABEL_Undo", "UndoCancel", true);
    out.UndoSemaforeHelpPrefab = noSolutionHelpDialog(b);
    out.MenuPrefab = pauseMenu(b);
    out.ShopInGamePlayPrefab = shopDialog(b);
    out.GameFailedPrefab = failedDialog(b);
    out.GameWinGamePlayPrefab = levelWinDialog(b);
    out.GamesLevelCompletePrefab = levelsCompleteDialog(b);
    out.WatchFullVideoPrefab = noticeDialog(b, "WatchFullVideoPrefab", {}, "icon_video", "DIALOG_WatchFull",
                                            "WatchFullVideoOK");
    out.VideoUnavailablePrefab = noticeDialog(b, "VideoUnavailablePrefab", {}, "icon_video", "DIALOG_NoAds",
                                              "WatchFullVideoOK");
    out.InternetUnavailablePrefab = noticeDialog(b, "InternetUnavailablePrefab", {}, "icon_help",
                                                 "DIALOG_CheckInternet", "WatchFullVideoOK");
}

}  // namespace shunter
