/*
 * Builds the mock exam page by copying one fixed HTML template and replacing its markers: the
 * question bank becomes a JSON array literal inside the script, the length a number and the title
 * escaped text. The exam itself runs in the browser: start() shuffles a copy of the bank and takes
 * the first min(length, bank size) questions, render() shows one question and restores any answer
 * already chosen, next() stays blocked until an option is picked, and finish() counts the answers
 * equal to each question's answer index and rounds them to a score out of 100.
 */
#include "MockExamPage.h"

#include <nlohmann/json.hpp>

namespace {

// The page: three panels (the start, one question, the result) that the script switches between.
// Markers in double underscores are filled in below.
constexpr const char* pageTemplate = R"PAGE(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>__TITLE__</title>
<style>
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%}
body{margin:0;font:16px/1.6 "Noto Sans CJK SC","PingFang SC",sans-serif;color:#333;background:#f4f6f3;overflow-wrap:break-word;word-break:break-word}
header{padding:12px 16px;background:#3da21e;color:#fff}
header h1{margin:0;font-size:18px;font-weight:600}
header p{margin:2px 0 0;font-size:13px;opacity:.9}
main{padding:12px}
.card{margin:0 0 12px;padding:14px;background:#fff;border-radius:10px;box-shadow:0 1px 3px rgba(0,0,0,.08)}
.hidden{display:none}
.kind{display:inline-block;margin-bottom:6px;padding:0 8px;border-radius:10px;background:#e8f5e2;color:#2f8a14;font-size:13px}
#question{margin:0 0 12px;font-size:17px;line-height:1.6}
.option{display:flex;width:100%;margin:0 0 10px;padding:10px 12px;border:1px solid #d9d9d9;border-radius:8px;background:#fff;color:#333;font:inherit;text-align:left;cursor:pointer}
.option .letter{flex:none;width:26px;height:26px;margin-right:10px;border:1px solid #bbb;border-radius:50%;text-align:center;line-height:24px;font-size:14px}
.option.chosen{border-color:#3da21e;background:#f1f9ed}
.option.chosen .letter{border-color:#3da21e;background:#3da21e;color:#fff}
.bar{display:flex;gap:10px;align-items:center}
.bar span{flex:1;color:#888;font-size:14px}
.primary{min-width:110px;padding:10px 18px;border:0;border-radius:8px;background:#3da21e;color:#fff;font:inherit;cursor:pointer}
.primary:disabled{background:#bcdcb0}
.wide{width:100%}
#score{margin:4px 0;font-size:44px;font-weight:700;text-align:center}
#verdict{margin:0 0 6px;font-size:18px;text-align:center}
.pass{color:#2f8a14}.fail{color:#c0392b}
#summary{margin:0;color:#666;font-size:14px;text-align:center}
.review h3{margin:0 0 6px;font-size:15px;line-height:1.6}
.review ol{margin:0 0 6px;padding-left:0;list-style:none}
.review li{margin:2px 0;padding:4px 8px;border-radius:6px;font-size:14px}
.review li.right{background:#e8f5e2;color:#2f8a14}
.review li.wrong{background:#fdecea;color:#c0392b;text-decoration:line-through}
.review .note{margin:6px 0 0;color:#666;font-size:13px}
.review.missed{border-left:4px solid #c0392b}
</style>
</head>
<body>
<header><h1>__TITLE__</h1><p id="progress">模拟考试</p></header>
<main>
<section id="intro" class="card">
<p>本次模拟考试从题库中随机抽取 <strong id="count"></strong> 道题，包括判断题和单选题，每题只有一个正确答案。</p>
<p>满分 100 分，<strong>90 分及以上为合格</strong>。交卷后可以查看每道题的正确答案和解析。</p>
<button id="start" class="primary wide" onclick="start()">开始考试</button>
</section>
<section id="exam" class="card hidden">
<span id="kind" class="kind"></span>
<p id="question"></p>
<div id="options"></div>
<div class="bar"><span id="hint">请选择一个答案</span><button id="next" class="primary" onclick="next()" disabled>下一题</button></div>
</section>
<section id="result" class="hidden">
<div class="card"><p id="score"></p><p id="verdict"></p><p id="summary"></p></div>
<div id="review"></div>
<button id="again" class="primary wide" onclick="start()">再考一次</button>
</section>
</main>
<script>
var BANK = __BANK__;
var LENGTH = __LENGTH__;
var LETTERS = "ABCD";
var exam = [], index = 0, answers = [];

function $(id) { return document.getElementById(id); }
function show(panel) {
  ["intro", "exam", "result"].forEach(function (id) { $(id).classList.toggle("hidden", id !== panel); });
  window.scrollTo(0, 0);
}
function shuffled(list) {
  var a = list.slice();
  for (var i = a.length - 1; i > 0; i--) {
    var j = Math.floor(Math.random() * (i + 1)), t = a[i];
    a[i] = a[j]; a[j] = t;
  }
  return a;
}
function start() {
  exam = shuffled(BANK).slice(0, Math.min(LENGTH, BANK.length));
  index = 0;
  answers = [];
  show("exam");
  render();
}
function render() {
  var q = exam[index];
  $("progress").textContent = "第 " + (index + 1) + " / " + exam.length + " 题";
  $("kind").textContent = q.options.length === 2 ? "判断题" : "单选题";
  $("question").textContent = (index + 1) + ". " + q.text;
  var box = $("options");
  box.innerHTML = "";
  q.options.forEach(function (text, i) {
    var b = document.createElement("button");
    b.className = "option";
    b.innerHTML = '<span class="letter"></span><span class="text"></span>';
    b.firstChild.textContent = LETTERS[i];
    b.lastChild.textContent = text;
    b.onclick = function () { choose(i); };
    box.appendChild(b);
  });
  $("next").textContent = index + 1 < exam.length ? "下一题" : "交卷";
  choose(answers[index]);
}
function choose(i) {
  answers[index] = i;
  var buttons = $("options").children;
  for (var k = 0; k < buttons.length; k++) buttons[k].classList.toggle("chosen", k === i);
  $("next").disabled = i === undefined;
  $("hint").textContent = i === undefined ? "请选择一个答案" : "已选 " + LETTERS[i];
}
function next() {
  if (answers[index] === undefined) return;
  if (index + 1 < exam.length) { index++; render(); window.scrollTo(0, 0); }
  else finish();
}
function finish() {
  var right = 0;
  exam.forEach(function (q, i) { if (answers[i] === q.answer) right++; });
  var score = Math.round(right * 100 / exam.length);
  $("progress").textContent = "考试结束";
  $("score").textContent = score + " 分";
  $("verdict").textContent = score >= 90 ? "合格" : "不合格";
  $("verdict").className = score >= 90 ? "pass" : "fail";
  $("summary").textContent = "共 " + exam.length + " 题，答对 " + right + " 题，答错 " + (exam.length - right) + " 题";
  var review = $("review");
  review.innerHTML = "";
  exam.forEach(function (q, i) {
    var card = document.createElement("div");
    card.className = "card review" + (answers[i] === q.answer ? "" : " missed");
    var h = document.createElement("h3");
    h.textContent = (i + 1) + ". " + q.text;
    card.appendChild(h);
    var list = document.createElement("ol");
    q.options.forEach(function (text, k) {
      var li = document.createElement("li");
      li.textContent = LETTERS[k] + ". " + text + (k === q.answer ? "（正确答案）" : k === answers[i] ? "（你的答案）" : "");
      if (k === q.answer) li.className = "right";
      else if (k === answers[i]) li.className = "wrong";
      list.appendChild(li);
    });
    card.appendChild(list);
    var note = document.createElement("p");
    note.className = "note";
    note.textContent = "解析：" + q.note;
    card.appendChild(note);
    review.appendChild(card);
  });
  show("result");
}
$("count").textContent = Math.min(LENGTH, BANK.length);
</script>
</body>
</html>
)PAGE";

// Replaces every occurrence, and the search resumes after the inserted value, so a value that
// itself contains the marker is not scanned again.
void replaceAll(std::string& text, const std::string& marker, const std::string& value)
{
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
}

// Escapes the characters that matter in element text and double-quoted attributes; the title only
// lands in the text of the title and h1 elements, where single quotes need no escaping.
std::string escapeHtml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The bank as a script literal. "</" is written "<\/" so that no text can end the script element.
std::string bankLiteral(const std::vector<MockExamQuestion>& bank)
{
    // Each question becomes an object with the keys that the script reads as q.text, q.options,
    // q.answer and q.note. The answer stays the zero-based option index that is compared with the
    // index the user chose. After handing in, each question is listed with its right option
    // marked, the wrong choice struck through and the note below.
    nlohmann::json list = nlohmann::json::array();
    // The script shows a question with two options as true-or-false and any other count as single
    // choice; letters come from "ABCD", so only four options get a letter.
    for (const MockExamQuestion& q : bank)
        list.push_back({ { "text", q.text }, { "options", q.options }, { "answer", q.answer }, { "note", q.note } });
    std::string literal = list.dump();
    // JSON text has "</" only inside string values, where a script reads "<\/" as the same two
    // characters, so the questions reach the page unchanged.
    replaceAll(literal, "</", "<\\/");
    return literal;
}

} // namespace

std::string mockExamPage(const std::string& title, const std::vector<MockExamQuestion>& bank, int length)
{
    // Question texts need no HTML escaping, because the script only puts them into the page
    // through textContent.
    std::string page = pageTemplate;
    replaceAll(page, "__BANK__", bankLiteral(bank));
    // With 20 questions, 18 right gives Math.round(1800 / 20) = 90, which passes, and 17 right
    // gives 85, which fails.
    replaceAll(page, "__LENGTH__", std::to_string(length));
    // The title is substituted last, so a title that contains "__BANK__" or "__LENGTH__" stays as
    // literal text.
    replaceAll(page, "__TITLE__", escapeHtml(title));
    return page;
}
