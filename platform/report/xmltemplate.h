#pragma once
// Report templates: layouts kept as declarative XML files under the names the
// program opens them by ("r_lic_FR.fr3"). A template holds no script; the
// program finds its objects by name and sets what they show.
//
// The format, by example:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <layout name="r_lic_FR" version="1">
//     <page name="Page1" width="210" height="297" orientation="landscape"
//           margin-left="0" margin-top="0" margin-right="0" margin-bottom="0"
//           font="Arial" size="10">
//       <band name="ReportTitle1" kind="title" height="210">
//         <picture name="fundal" left="0" top="0" width="297" height="210" file="lic.jpg" blank="true"/>
//         <label name="an_s" left="83.8" top="83.7" size="10" bold="true">2022</label>
//         <memo name="nume_s" left="45.5" top="74.8" width="47.8" height="5.2" align="center"
//               flow-to="nume_s_continuare">NUME</memo>
//         <box name="c1s" left="21" top="115.5" width="4.5" height="5">1</box>
//         <line name="linia" left="0" top="10" width="100" height="0" pen-width="0.3" pen-style="dash"/>
//         <rect name="chenar" left="0" top="0" width="270" height="190" pen-width="0.79"/>
//       </band>
//       <band name="MasterData1" kind="detail" height="6" dataset="elevi" stretch="true">
//         <memo name="nume" left="0" top="0" width="60" height="6">[elevi."Nume elev"]</memo>
//       </band>
//       <label name="antet" left="10" top="5">printed on every page, placed from the paper's corner</label>
//     </page>
//   </layout>
//
// All lengths are millimetres, numbers use a decimal point. Page: width and
// height of the paper upright (default A4), orientation portrait|landscape,
// the four margins (negative allowed), the font of its items (font, size,
// bold, italic), and columns with column-gap (columns of bands, each as wide
// as the room between the margins). Band: name, kind (title, page-header,
// page-footer, group-header, group-footer, detail, summary, child, overlay,
// continued-header: the head of the rows that go on), height, and
// where they apply visible, stretch, new-page, dataset, rows, group (the group
// field), child (the band printed after it), keep-child (kept on the page of
// that child), top (overlay).
// Items: label (one line, width follows the text), memo (word-wrapped), box
// (one centred character), line, rect, picture; each with name, left, top,
// width, height, enabled, visible. Text items: the element's text, align
// (left|center|right|justify), valign (top|center|bottom), wrap, autosize, stretch
// (none|grow|band), gap-x, gap-y, dataset and field (text from a cursor),
// flow-to, rotation (0, 90 upwards, 270 downwards), frame ("all" or any of
// "left top right bottom"), frame-width,
// frame-style, fill, and the font attributes font, size, bold, italic,
// underline, strikeout, spacing (points between characters). Lines and
// rectangles: pen-width, pen-style (solid|dash|dot), color, fill. Pictures:
// file, blank (the scanned form, shown only in the preview), keep-aspect, and
// optionally the image itself as base64 PNG in the element's text.
// A ruled table of cells addressed by index (grid.h), where items stand:
//   <grid name="VRGrid1" left="19.84" top="124.35" columns="52.13 79.37 39.42"
//         rows="14.02 10 10" gap="1" frame-width="0.25" font="Arial Narrow" size="11">
//     <cell column="0" row="0" column-span="2" align="center" bold="true">TITLU</cell>
//     <cell column="0" row="1" row-span="2">…</cell>
//   </grid>
// with the font attributes on the grid (for every cell) and on a cell, and
// per cell align, valign (center unless given), wrap (true unless given) and
// rotation.
// It is read into its cells' memos, named "VRGrid1[0]", "VRGrid1[1]" …, and
// written back as those memos.
// Attributes left out take the item kind's defaults (and the page's font);
// unknown elements or attributes are errors, so that a misspelt name is seen.

#include <functional>
#include <QByteArray>
#include <QString>

#include "layout.h"

namespace vel::report {

Layout readLayoutXml(const QByteArray& xml, const QString& sourceName = {});
QByteArray writeLayoutXml(const Layout& layout);

// The template of that file name in the folder, found without regard to case.
// Throws ReportError when the file is missing or cannot be read.
Layout loadTemplate(const QString& folder, const QString& fileName);
void saveTemplate(const Layout& layout, const QString& path);

// The version a template declares on its root (<layout version="2">; 1 when
// left out), or -1 when the text does not begin with a <layout> element.
int templateVersion(const QByteArray& xml);

// Puts a template the program carries (a resource or any file) into the
// folder under its own file name, when the folder has none of that name
// (without regard to case) or has an older version of it. A file there that
// is replaced is kept beside it first as "<name>.vechi" (see below: here no
// version counts as shipped but the program's own); one of the same or a
// newer version is left alone, even when it does not read, so that a
// template someone changed is never overwritten and its mistake is told
// when it is used. Written whole or not at all. True when the file was
// written; throws ReportError when it cannot be.
bool installTemplate(const QString& sourceFile, const QString& folder);

// What became of a template the program carries when it was put in place.
struct TemplateInstall {
    bool written = false;  // the folder holds the program's file now, freshly written
    QString keptAs;        // the file that was there, kept under this name; empty: none kept
};

// The same, for a program that knows every version it ever shipped of its
// templates (`shipped` tells whether a file's content is one of them): a
// file there is replaced silently only when it is one of those; one that
// is not (changed by the school, or not a template of ours) and would be
// replaced, for it is older or does not read as a template, is first kept
// beside it as "<name>.vechi" ("<name>.vechi2" … when that name is taken by
// something else). A changed template of the same or a newer version is
// left alone, in use. Throws ReportError when a file cannot be read, kept
// or written.
TemplateInstall installTemplate(const QString& sourceFile, const QString& folder,
                                const std::function<bool(const QByteArray&)>& shipped);

}  // namespace vel::report
