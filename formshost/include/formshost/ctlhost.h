/* The control interface of the forms host.
 *
 * Everything a custom-control library sees of its host: the control model it
 * registers, the one host entry (operations chosen by code), the window
 * messages, and the window and drawing calls with the semantics of the old
 * 16-bit desktop (one unit one pixel, rectangles exclude right and bottom,
 * small integer handles for windows, DCs and GDI objects).
 *
 * Implemented by libformshost.so; a control library links against it and
 * exports VBINITCC, CTLPROC and WEP with C linkage.
 */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Basic types ------------------------------------------------------ */

typedef int32_t BOOL;
typedef uint16_t UINT;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint16_t WPARAM;
/* The old 32-bit lParam and result; wide enough here for a native pointer. */
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uint32_t COLORREF; /* 0x00BBGGRR */

/* Handles are small integers as on the old platform; 0 is none. */
typedef uint16_t HANDLE;
typedef uint16_t HINSTANCE;
typedef uint16_t HWND;
typedef uint16_t HDC;
typedef uint16_t HGDIOBJ;
typedef uint16_t HPEN;
typedef uint16_t HBRUSH;
typedef uint16_t HFONT;
typedef uint16_t HBITMAP;

typedef uint32_t HCTL; /* the host's handle of a control */
typedef uint32_t HSZ;  /* a host string owned by a control */

typedef struct RECT {
  int16_t left, top, right, bottom;
} RECT;
typedef struct POINT {
  int16_t x, y;
} POINT;

#define LF_FACESIZE 32
#pragma pack(push, 1)
typedef struct LOGFONT {
  int16_t lfHeight;
  int16_t lfWidth;
  int16_t lfEscapement; /* tenths of a degree, counter-clockwise */
  int16_t lfOrientation;
  int16_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE]; /* UTF-8, zero-ended */
} LOGFONT;
#pragma pack(pop)

typedef struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
} PAINTSTRUCT;

#define MAKELONG(lo, hi) ((int32_t)(((uint32_t)(uint16_t)(lo)) | (((uint32_t)(uint16_t)(hi)) << 16)))
#define LOWORD(l) ((uint16_t)((uint32_t)(l)&0xFFFF))
#define HIWORD(l) ((uint16_t)(((uint32_t)(l) >> 16) & 0xFFFF))

/* ---- The control model ------------------------------------------------- */

typedef LRESULT (*CTLPROCFN)(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

/* Property value types (low byte of the descriptor flags). */
#define DT_HSZ 0x01
#define DT_SHORT 0x02
#define DT_BOOL 0x04
#define DT_COLOR 0x05
#define DT_ENUM 0x06
#define DT_XPOS 0x09 /* horizontal extent in twips */
#define DT_YPOS 0x0B /* vertical extent in twips */

#define PF_fSetMsg 0x00000400UL     /* a change goes to the control procedure */
#define PF_fNoShow 0x00000800UL     /* not in the design-time property list */
#define PF_fNoRuntimeW 0x00001000UL /* not writable while the program runs */
#define PF_fGetData 0x00002000UL    /* read straight from the record */
#define PF_fSaveData 0x00010000UL   /* saved with the form from the record */
#define PF_fNoRuntimeR 0x02000000UL /* not readable while the program runs */

typedef struct PROPINFO {
  const char* npszName;
  uint32_t fl;
  uint8_t offsetData;
  uint8_t infoData;
  int32_t dataDefault;
  const char* npszEnumList; /* texts each ended by 0, the list by an empty text */
  uint8_t enumMax;
} PROPINFO;

typedef struct EVENTINFO {
  const char* npszName;
  int16_t cParms;
  int16_t cwParms;
  const void* npParmTypes;
  const char* npszParmProf;
  uint32_t fl;
} EVENTINFO;

/* A property or event list entry is a standard code (PPROPINFO_STD_FIRST
 * and up for properties, PEVENTINFO_STD_FIRST and up for events) or a pointer
 * to a descriptor; 0 ends the list. */
typedef uintptr_t PROPLISTENTRY;
typedef uintptr_t EVENTLISTENTRY;
#define PPROPINFO_STD_FIRST 0xFFE0u
#define PEVENTINFO_STD_FIRST 0xFFF0u
#define FH_IS_STD_ENTRY(e) ((e) >= 0xF000u && (e) <= 0xFFFFu)

typedef struct MODEL {
  uint16_t usVersion;
  uint32_t fl;
  CTLPROCFN pctlproc;
  uint16_t fsClassStyle;
  uint32_t flWndStyle;
  uint16_t cbCtlExtra;
  uint16_t idBmpPalette;
  const char* npszDefCtlName;
  const char* npszClassName;
  const char* npszParentClassName;
  const PROPLISTENTRY* npproplist;
  const EVENTLISTENTRY* npeventlist;
  uint8_t nDefProp;
  uint8_t nDefEvent;
  uint8_t nValueProp;
} MODEL;

/* ---- The host entry ---------------------------------------------------- */

/* Operation codes of the host entry. */
#define HOST_REGISTER_MODEL 0
#define HOST_DEREF_CONTROL 4
#define HOST_DEFAULT_PROC 8
#define HOST_RAISE_EVENT 12
#define HOST_NEW_STRING 24
#define HOST_FREE_STRING 28
#define HOST_STRING_TEXT 32
#define HOST_PIXELS_TO_TWIPS_X 104
#define HOST_PIXELS_TO_TWIPS_Y 108
#define HOST_TWIPS_TO_PIXELS_X 112
#define HOST_TWIPS_TO_PIXELS_Y 116

/* The one way into the host; arguments by position, as each operation
 * documents below. Unknown codes return 0. */
intptr_t HostEntry(int code, intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

static inline int16_t HostRegisterModel(HINSTANCE inst, const MODEL* model) {
  return (int16_t)HostEntry(HOST_REGISTER_MODEL, inst, (intptr_t)model, 0, 0, 0);
}
/* The control's record, or NULL for a handle the host does not know. */
static inline void* HostDerefControl(HCTL hctl) {
  return (void*)HostEntry(HOST_DEREF_CONTROL, (intptr_t)hctl, 0, 0, 0, 0);
}
static inline LRESULT HostDefaultProc(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return (LRESULT)HostEntry(HOST_DEFAULT_PROC, (intptr_t)hctl, hwnd, msg, wp, lp);
}
/* Runs the program's handler of event `index` before it returns; params may be NULL. */
static inline int16_t HostRaiseEvent(HCTL hctl, uint16_t index, void* params) {
  return (int16_t)HostEntry(HOST_RAISE_EVENT, (intptr_t)hctl, index, (intptr_t)params, 0, 0);
}
static inline HSZ HostNewString(HCTL hctl, const char* text) {
  return (HSZ)HostEntry(HOST_NEW_STRING, (intptr_t)hctl, (intptr_t)text, 0, 0, 0);
}
static inline void HostFreeString(HSZ hsz) { (void)HostEntry(HOST_FREE_STRING, (intptr_t)hsz, 0, 0, 0, 0); }
/* Zero-ended text of a host string; "" for an unknown handle. */
static inline const char* HostStringText(HSZ hsz) {
  return (const char*)HostEntry(HOST_STRING_TEXT, (intptr_t)hsz, 0, 0, 0, 0);
}
static inline int32_t HostPixelsToTwipsX(int32_t px) {
  return (int32_t)HostEntry(HOST_PIXELS_TO_TWIPS_X, px, 0, 0, 0, 0);
}
static inline int32_t HostPixelsToTwipsY(int32_t px) {
  return (int32_t)HostEntry(HOST_PIXELS_TO_TWIPS_Y, px, 0, 0, 0, 0);
}
static inline int32_t HostTwipsToPixelsX(int32_t tw) {
  return (int32_t)HostEntry(HOST_TWIPS_TO_PIXELS_X, tw, 0, 0, 0, 0);
}
static inline int32_t HostTwipsToPixelsY(int32_t tw) {
  return (int32_t)HostEntry(HOST_TWIPS_TO_PIXELS_Y, tw, 0, 0, 0, 0);
}

/* ---- Messages ---------------------------------------------------------- */

#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_ERASEBKGND 0x0014
#define WM_CTLCOLOR 0x0019
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define VK_ESCAPE 0x1B

/* Messages of the forms host to a control. */
#define HM_SETPROPERTY 0x1005 /* wParam property number, lParam value; result 0 or an error status */
#define HM_HELP 0x1022        /* low byte of wParam kind (1 property, 2 event, 3 control), high byte number */

#define HELP_CONTEXT 0x0001

/* ---- Window calls -------------------------------------------------------- */

BOOL GetClientRect(HWND hwnd, RECT* rc);
HWND GetParent(HWND hwnd);
HWND GetActiveWindow(void);
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
/* A timer without procedure arrives as WM_TIMER with wParam = id. */
UINT SetTimer(HWND hwnd, UINT id, UINT ms, void* proc);
BOOL KillTimer(HWND hwnd, UINT id);
BOOL GetCursorPos(POINT* pt);
void ScreenToClient(HWND hwnd, POINT* pt);
void ClientToScreen(HWND hwnd, POINT* pt);
HWND SetCapture(HWND hwnd);
void ReleaseCapture(void);
HWND GetCapture(void);
/* Opens the topic `data` of a help file (HELP_CONTEXT). */
BOOL WinHelp(HWND hwnd, const char* file, UINT cmd, DWORD data);
int Lstrlen(const char* s);
char* Lstrcpyn(char* dst, const char* src, int n);

#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
COLORREF GetSysColor(int index);

/* ---- Drawing calls ------------------------------------------------------- */

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
HGDIOBJ GetStockObject(int index);

#define PS_SOLID 0
#define PS_NULL 5
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* lf);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
/* Refuses (returns 0 for) stock objects and objects selected into a DC. */
BOOL DeleteObject(HGDIOBJ obj);
/* For a font: copies up to n bytes of its LOGFONT; for a bitmap, of its
 * BITMAP (bmBits is NULL); returns the bytes copied. */
int GetObject(HGDIOBJ obj, int n, void* buf);

/* ---- Bitmaps, memory DCs and the display ----------------------------------- */

typedef struct BITMAP {
  int16_t bmType; /* 0 */
  int16_t bmWidth;
  int16_t bmHeight;
  int16_t bmWidthBytes;
  uint8_t bmPlanes;    /* 1 */
  uint8_t bmBitsPixel; /* 24 */
  void* bmBits;
} BITMAP;

/* A bitmap of w x h pixels (black) that DCs like `hdc` can draw on. */
HBITMAP CreateCompatibleBitmap(HDC hdc, int w, int h);
/* A memory DC; it draws on the bitmap selected into it (at first a 1 x 1
 * bitmap of its own). SelectObject of a bitmap returns the one it replaces;
 * a bitmap is selected into one memory DC at a time. */
HDC CreateCompatibleDC(HDC hdc);
/* CreateDC("DISPLAY", NULL, NULL, NULL): a DC over the frozen picture of the
 * screen (see fh::setDisplayPicture); other drivers give 0. */
HDC CreateDC(const char* driver, const char* device, const char* output, const void* init);
/* Deletes a DC made by CreateDC or CreateCompatibleDC (not GetDC or BeginPaint). */
BOOL DeleteDC(HDC hdc);

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
/* The pixel size of the DC's picture (HORZRES, VERTRES; 0 without pixels), BITSPIXEL 24. */
int GetDeviceCaps(HDC hdc, int index);

/* Raster operations of BitBlt: the result of source S, destination D and the
 * destination DC's brush P. */
#define SRCCOPY 0x00CC0020UL
#define SRCPAINT 0x00EE0086UL
#define SRCAND 0x008800C6UL
#define SRCINVERT 0x00660046UL
#define NOTSRCCOPY 0x00330008UL
#define DSTINVERT 0x00550009UL
#define PATCOPY 0x00F00021UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL
/* Copies w x h pixels from (sx, sy) of `src` to (x, y) of `dst` with the
 * raster operation; only the part inside the source picture is copied, and
 * only pixels inside the destination picture change. */
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
/* 0xFFFFFFFF outside the picture or on a DC without pixels. */
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

#define TRANSPARENT 1
#define OPAQUE 2
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

/* Mix modes of the pen (and a shape's brush): the new pixel from pen P and
 * screen D. Lines, polylines, polygons and rectangles honour them; FillRect,
 * text and BitBlt do not. */
#define R2_BLACK 1        /* 0 */
#define R2_NOTMERGEPEN 2  /* ~(P | D) */
#define R2_MASKNOTPEN 3   /* ~P & D */
#define R2_NOTCOPYPEN 4   /* ~P */
#define R2_MASKPENNOT 5   /* P & ~D */
#define R2_NOT 6          /* ~D */
#define R2_XORPEN 7       /* P ^ D */
#define R2_NOTMASKPEN 8   /* ~(P & D) */
#define R2_MASKPEN 9      /* P & D */
#define R2_NOTXORPEN 10   /* ~(P ^ D) */
#define R2_NOP 11         /* D */
#define R2_MERGENOTPEN 12 /* ~P | D */
#define R2_COPYPEN 13     /* P, the default */
#define R2_MERGEPENNOT 14 /* P | ~D */
#define R2_MERGEPEN 15    /* P | D */
#define R2_WHITE 16       /* 1 */
/* Returns the old mode; 0 for a mode outside 1..16. */
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);

/* MoveTo returns the old position, x in the low word and y in the high word. */
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int x, int y);              /* leaves out the end point */
BOOL Polyline(HDC hdc, const POINT* pts, int n); /* leaves out the last point */
BOOL Polygon(HDC hdc, const POINT* pts, int n);  /* alternate fill */
BOOL Rectangle(HDC hdc, int l, int t, int r, int b);
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
/* Width in the low word and height in the high word, with the selected font. */
DWORD GetTextExtent(HDC hdc, const char* text, int n);
BOOL TextOut(HDC hdc, int x, int y, const char* text, int n);

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
/* n = -1: the text is zero-ended. Returns the height of the text drawn. */
int DrawText(HDC hdc, const char* text, int n, RECT* rc, UINT format);

#ifdef __cplusplus
}
#endif
