' The list through late binding from VBScript: created by its programmatic id, a method, a
' property read with flags 3, an indexed read with a VT_I2 index, and a runtime error.
Set o = CreateObject("Songdeck.Tunelane")
o.AddItem "one"
WScript.Echo "ListCount=" & o.ListCount
WScript.Echo "List(0)=" & o.List(0)
o.AddItem "zero", 0
WScript.Echo "List(0)=" & o.List(0) & " List(1)=" & o.List(1)
Dim text
text = "two"
o.AddItem text
WScript.Echo "ListCount=" & o.ListCount & " text=" & text
On Error Resume Next
x = o.List(99)
WScript.Echo "Err.Number=" & Err.Number & " Err.Description=" & Err.Description
Err.Clear
o.NoSuchMember
WScript.Echo "Err.Number=" & Err.Number
