// The list through late binding from JScript: property reads with flags 2, VT_I4 indexes.
var o = new ActiveXObject("Songdeck.Tunelane");
o.AddItem("one");
WScript.Echo("ListCount=" + o.ListCount);
WScript.Echo("List(0)=" + o.List(0));
try {
  o.List(99);
  WScript.Echo("no error");
} catch (e) {
  WScript.Echo("number=" + (e.number & 0xFFFF) + " description=" + e.description);
}
