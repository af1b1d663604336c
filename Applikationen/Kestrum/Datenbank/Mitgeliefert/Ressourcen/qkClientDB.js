// qkClientDB.js
// Die clientseitige Datenbank einer Datensicht: liest die Javascript-Datenbibliotheken
// qkDB<Datensicht>_<Position>.js, die die Seite vor dieser Datei geladen hat.
// Jede Bibliothek setzt die Variable qkDB<Datensicht>_<Position> auf ein Array:
// die Werte der Datensätze, dann den Namen und den Typ des Feldes.
//
// Schnittstelle für Skripte der Seite (Felder werden mit ihrem Namen oder ihrer
// Position angesprochen, der Zahl hinter dem "_" im Namen der Bibliothek):
//   db = new qkClientDB(); db.init(id)  liest die Bibliotheken der Datensicht id;
//                                      Ergebnis: die Anzahl der Datensätze
//   db.getRecordCount()                 Anzahl der Datensätze
//   db.getFieldCount()                  Anzahl der geladenen Felder
//   db.getPositions()                   die Positionen der geladenen Felder, aufsteigend
//   db.getFieldName(feld), db.getFieldType(feld)
//                                      Name und Typ (1 Text, 2 Zahl, 3 Betrag, 4 Grafik,
//                                      5 Hyperlink, 6 Text (HTML-sicher)); "" und 0 ohne Feld
//   db.moveFirst(), db.moveNext(), db.movePrev(), db.moveLast(), db.move(n)
//   db.isEOF(), db.isBOF()              hinter dem letzten, vor dem ersten Datensatz
//   db.getRecordNr(), db.setRecordNr(i) der aktuelle Datensatz, ab 0
//   db.getValue(feld)                   der Wert im aktuellen Datensatz; "" ohne Feld oder Datensatz
//   db.getAmount(feld)                  ein Betrag als Zahl in der Währung qkCurrCurrency
//   db.formatAmount(feld)               derselbe Betrag als Text: "12,50 DEM"
//   db.convert(betrag, von, nach)       rechnet einen Betrag zwischen zwei Währungen um
// Beträge stehen in den Bibliotheken in Hundertsteln der Grundwährung qkBaseCurrency.
// Umgerechnet wird mit den Faktoren qkCurrFactor aus qkUtil.js (so viel der Währung
// ist ein Euro); eine Währung ohne Faktor rechnet mit 1.

if (typeof qkCurrFactor == "undefined")
    document.write('<script language="JavaScript1.1" src="qkUtil.js"></script>');

function qkClientDB()
{
    this.id = 0;
    this.positions = new Array();
    this.fields = new Array();
    this.count = 0;
    this.record = 0;
}

qkClientDB.prototype.init = function(id)
{
    var prefix = "qkDB" + id + "_";
    this.id = id;
    this.positions = new Array();
    this.fields = new Array();
    for (var name in window) {
        if (name.substring(0, prefix.length) != prefix)
            continue;
        var rest = name.substring(prefix.length);
        var library = window[name];
        if (!/^[0-9]+$/.test(rest) || !library || typeof library.length != "number" || library.length < 2)
            continue;
        this.positions[this.positions.length] = parseInt(rest, 10);
    }
    this.positions.sort(function(a, b) { return a - b; });
    this.count = -1;
    for (var i = 0; i < this.positions.length; i++) {
        var values = window[prefix + this.positions[i]];
        var field = { name: values[values.length - 2], type: parseInt(values[values.length - 1], 10),
                      values: values.slice(0, values.length - 2) };
        this.fields[this.positions[i]] = field;
        if (this.count < 0 || field.values.length < this.count)
            this.count = field.values.length;
    }
    if (this.count < 0)
        this.count = 0;
    this.record = 0;
    return this.count;
};

// Das Feld eines Namens oder einer Position; null, wenn die Seite es nicht geladen hat.
qkClientDB.prototype.field = function(which)
{
    if (typeof which == "number")
        return this.fields[which] || null;
    for (var i = 0; i < this.positions.length; i++)
        if (this.fields[this.positions[i]].name == which)
            return this.fields[this.positions[i]];
    return null;
};

qkClientDB.prototype.getRecordCount = function() { return this.count; };
qkClientDB.prototype.getFieldCount = function() { return this.positions.length; };
qkClientDB.prototype.getPositions = function() { return this.positions.slice(0); };
qkClientDB.prototype.getFieldName = function(which) { var f = this.field(which); return f ? f.name : ""; };
qkClientDB.prototype.getFieldType = function(which) { var f = this.field(which); return f ? f.type : 0; };

qkClientDB.prototype.moveFirst = function() { this.record = 0; };
qkClientDB.prototype.moveLast = function() { this.record = this.count - 1; };
qkClientDB.prototype.moveNext = function() { this.move(1); };
qkClientDB.prototype.movePrev = function() { this.move(-1); };
qkClientDB.prototype.move = function(rows)
{
    // Nie weiter als einen Schritt vor den ersten oder hinter den letzten Datensatz.
    this.record = Math.max(-1, Math.min(this.count, this.record + rows));
};
qkClientDB.prototype.isEOF = function() { return this.record >= this.count; };
qkClientDB.prototype.isBOF = function() { return this.record < 0 || this.count == 0; };
qkClientDB.prototype.getRecordNr = function() { return this.record; };
qkClientDB.prototype.setRecordNr = function(i) { this.record = Math.max(-1, Math.min(this.count, i)); };

qkClientDB.prototype.getValue = function(which)
{
    var f = this.field(which);
    if (!f || this.record < 0 || this.record >= this.count)
        return "";
    return f.values[this.record];
};

qkClientDB.prototype.factor = function(code)
{
    if (typeof qkCurrFactor == "undefined" || typeof qkCurrFactor[code] != "number" || qkCurrFactor[code] == 0)
        return 0;
    return qkCurrFactor[code];
};

qkClientDB.prototype.convert = function(amount, from, to)
{
    var rateFrom = this.factor(from);
    var rateTo = this.factor(to);
    if (rateFrom == 0 || rateTo == 0)
        return amount;
    return amount / rateFrom * rateTo;
};

qkClientDB.prototype.getAmount = function(which)
{
    var hundredths = parseInt(this.getValue(which), 10);
    if (isNaN(hundredths))
        hundredths = 0;
    return this.convert(hundredths / 100, qkBaseCurrency, qkCurrCurrency);
};

qkClientDB.prototype.formatAmount = function(which)
{
    var amount = this.getAmount(which);
    var cents = Math.round(Math.abs(amount) * 100);
    var rest = cents % 100;
    return (amount < 0 && cents != 0 ? "-" : "") + Math.floor(cents / 100) + "," + (rest < 10 ? "0" : "") + rest + " " + qkCurrCurrency;
};
