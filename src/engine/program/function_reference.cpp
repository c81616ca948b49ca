/*
 * A compile-time help reference. Each FunctionRefEntry pairs a code snippet shown to the learner
 * with a Spanish explanation, and the entries are grouped by topic under titled
 * FunctionRefCategory values in the categories array. functionReference exposes that array as a
 * span. Nothing is built at run time, and the order of the array is the order callers receive. The
 * categories titled "(Modo libre)" cover the turtle, patch, input, data-panel and sound functions
 * that the block tables also offer as blocks.
 */
#include "engine/program/function_reference.h"

#include <array>

namespace zemarill {
namespace {

// String entries. Method snippets start with "." and name no receiver, while the others show a
// sample variable. str(numero) appears here and again under numbers with different wording, so one
// snippet can sit in more than one category. The .upper/.lower/.strip entries match the drop-down
// of textBlocks.
constexpr FunctionRefEntry text[] = {
    {u".upper()", u"Pone el texto en MAYÚSCULAS."},
    {u".lower()", u"Pone el texto en minúsculas."},
    {u".strip()", u"Quita los espacios del principio y el final."},
    {u".split()", u"Separa el texto en una lista de palabras (por espacios)."},
    {u"\"-\".join(lista)", u"Une una lista de textos en uno solo, pegando \"-\" entre cada uno (lo contrario de .split())."},
    {u".replace(viejo, nuevo)", u"Cambia TODAS las apariciones de viejo por nuevo en el texto."},
    {u"texto[0:4]", u"Recorta del índice 0 al 4 (sin incluir el 4)."},
    {u"len(texto)", u"Cuántos caracteres tiene."},
    {u"str(numero)", u"Convierte un número a texto, para poder unirlo con + a otro texto."},
    {u"\"x\" in texto", u"Revisa si \"x\" está dentro del texto."},
};

// The longest table. Many explanations carry a worked value, such as len([4, 7, 9]) giving 3.
// count(lista), which counts true elements, and .count(valor) are kept side by side, each
// explanation telling them apart. min, max, sum, mean, stdev and count match the function
// drop-down of valueBlocks. The two comprehension snippets have the shapes of the comprehension
// reporters in listBlocks.
constexpr FunctionRefEntry lists[] = {
    {u".append(valor)", u"Agrega el valor al final de la lista."},
    {u"len(lista)", u"Cuántos elementos tiene la lista: len([4, 7, 9]) es 3."},
    {u"lista[0]", u"El primer elemento de la lista; lista[1] es el segundo y lista[-1] el último."},
    {u"lista[0:2]", u"Una lista nueva con los elementos del índice 0 al 2 (sin incluir el 2)."},
    {u"grid[fila][columna] = valor", u"Cambia una casilla de una lista de listas: primero eliges la fila y luego la columna."},
    {u"min(lista)", u"El valor más pequeño de la lista: min([4, 1, 7]) es 1."},
    {u"max(lista)", u"El valor más grande de la lista: max([4, 1, 7]) es 7."},
    {u"sum(lista)", u"Suma todos los números de la lista: sum([1, 2, 3]) es 6."},
    {u"mean(lista)", u"El promedio de una lista de números: mean([2, 4, 6]) es 4."},
    {u"stdev(lista)", u"Qué tan dispersa está una lista de números respecto a su promedio (desviación estándar) — necesita al menos 2 valores."},
    {u"count(lista)", u"Cuántos elementos son verdaderos — pensado para una lista de booleanos (ej. \"cuántos siguen vivos\"). Distinto de .count(valor), que cuenta cuántas veces aparece UN valor específico."},
    {u"count(función, lista)", u"Cuántos elementos de la lista cumplen la función: con grande = lambda x: x > 2, count(grande, [1, 3, 5]) es 2."},
    {u"[x * 2 for x in lista]", u"Arma una lista nueva aplicando la cuenta a cada elemento: con [1, 2, 3] da [2, 4, 6]."},
    {u"[x for x in lista if x > 0]", u"Arma una lista nueva solo con los elementos que cumplen la condición."},
    {u"valor in lista", u"Revisa si el valor está en la lista: da True o False."},
    {u"range(5)", u"Los números del 0 al 4 (cinco en total, sin incluir el 5)."},
    {u"range(2, 6)", u"Los números del 2 al 5: empieza en el primero y se detiene antes del segundo."},
    {u"range(0, 10, 2)", u"Lista con 0, 2, 4, 6, 8 — el tercer número es el salto entre cada uno."},
    {u".sort()", u"Ordena la lista de menor a mayor; cambia la lista misma."},
    {u".reverse()", u"Pone la lista al revés; cambia la lista misma."},
    {u".pop()", u"Quita el último elemento de la lista y te lo devuelve."},
    {u".remove(valor)", u"Quita la primera aparición de ese valor en la lista; si no está, es un error."},
    {u".insert(indice, valor)", u"Mete el valor en esa posición y corre los demás un lugar: .insert(0, valor) lo pone al principio."},
    {u".count(valor)", u"Cuántas veces aparece ese valor en la lista: [1, 2, 1].count(1) es 2."},
    {u".index(valor)", u"En qué posición está la primera aparición del valor: [5, 8, 9].index(8) es 1."},
    {u"for i, valor in enumerate(lista):", u"Recorre la lista y te da en cada vuelta la posición (i, desde 0) y el elemento (valor)."},
    {u"for a, b in zip(lista1, lista2):", u"Recorre dos listas a la par: en cada vuelta a es de lista1 y b de lista2; termina con la más corta."},
    {u"list(texto)", u"Convierte un texto en una lista de sus letras: list(\"hola\") es [\"h\", \"o\", \"l\", \"a\"]."},
};

// Dictionary entries, using "clave" as the sample key. The tuple-key entry shows marking grid
// cells, and dic.get is described as the form that raises no error on a missing key.
constexpr FunctionRefEntry dictionaries[] = {
    {u"dic[\"clave\"]", u"El valor guardado con esa clave; si la clave no existe, es un error."},
    {u"dic[\"clave\"] = valor", u"Guarda el valor con esa clave: la agrega si es nueva o la reemplaza si ya estaba."},
    {u"visitado[(fila, columna)] = True", u"Una tupla también sirve de clave: así marcas casillas de una cuadrícula ya visitadas."},
    {u"len(dic)", u"Cuántas claves tiene el diccionario."},
    {u"\"clave\" in dic", u"Revisa si esa clave está en el diccionario: da True o False."},
    {u"dic.keys()", u"La lista de las claves, en el orden en que las agregaste."},
    {u"dic.values()", u"La lista de los valores, en el mismo orden que sus claves."},
    {u"dic.items()", u"Los pares (clave, valor) del diccionario, para recorrerlos con dos variables en un for."},
    {u"dic.get(\"clave\", valor)", u"El valor de esa clave o, si no existe, el valor que le pasas, sin error."},
};

// Integer arithmetic, augmented assignment and randomness. randint, gauss and random are also
// names offered by valueBlocks. The random_seed and gauss explanations mark themselves as
// free-mode features in their own text.
constexpr FunctionRefEntry numbers[] = {
    {u"int(texto)", u"Convierte texto o un decimal a número entero (trunca, no redondea: int(3.9) es 3)."},
    {u"str(numero)", u"Convierte un número a texto: str(5) es \"5\", y así lo puedes unir con + a otro texto."},
    {u"//", u"División entera: 7 // 2 es 3 (sin decimales)."},
    {u"%", u"Residuo de una división: 7 % 2 es 1."},
    {u"x += 1", u"Le suma 1 a x: es lo mismo que x = x + 1."},
    {u"x -= 1", u"Le resta 1 a x: es lo mismo que x = x - 1."},
    {u"x *= 2", u"Multiplica x por 2: es lo mismo que x = x * 2."},
    {u"abs(numero)", u"El valor sin signo: abs(-5) es 5."},
    {u"pow(base, exponente)", u"Eleva la base al exponente: pow(2, 3) es 8."},
    {u"2 ** 5", u"Potencia: 2 ** 5 es 32 (2 multiplicado por sí mismo 5 veces)."},
    {u"randint(1, 6)", u"Un entero al azar entre 1 y 6, ambos incluidos, como un dado."},
    {u"random()", u"Un decimal al azar entre 0 y 1 (sin incluir el 1) — útil para probabilidades, ej. \"if random() < 0.1:\"."},
    {u"random_seed(1)", u"Siembra el generador de azar: con la misma semilla, random()/randint(...) dan siempre la misma secuencia — útil para reproducir o comparar corridas de una simulación (Modo libre)."},
    {u"gauss(media, desvío)", u"Un decimal al azar que suele caer cerca de la media; el desvío dice cuánto se aleja. Sirve para variar un poco a cada individuo de una simulación (Modo libre)."},
};

// Decimal literals, true division and math functions. The trigonometric entries state that angles
// are in radians; the atan2 entry stresses that y comes first.
constexpr FunctionRefEntry decimals[] = {
    {u"3.14", u"Un número decimal: se escribe con punto, no con coma."},
    {u"/", u"División real: 7 / 2 es 3.5 (siempre da decimal, a diferencia de //)."},
    {u"float(texto)", u"Convierte un texto o un entero a decimal: float(\"2.5\") es 2.5."},
    {u"round(numero)", u"Redondea al entero más cercano: round(3.8) es 4."},
    {u"sqrt(numero)", u"Raíz cuadrada: sqrt(16) es 4.0."},
    {u"pi", u"El número pi, 3.14159…, para cuentas con círculos."},
    {u"e", u"El número e, 2.71828…, la base de los logaritmos naturales."},
    {u"sin(numero)", u"El seno de un ángulo en radianes: sin(0) es 0.0."},
    {u"cos(numero)", u"El coseno de un ángulo en radianes: cos(0) es 1.0."},
    {u"tan(numero)", u"La tangente de un ángulo en radianes."},
    {u"atan2(y, x)", u"El ángulo, en radianes, que apunta desde el origen hacia el punto (x, y); fíjate que primero va la y."},
};

// Tuple entries, including the single-element form with its trailing comma and unpacking into
// several variables.
constexpr FunctionRefEntry tuples[] = {
    {u"(1, 2, 3)", u"Una tupla: como una lista, pero no se puede cambiar después de crearla."},
    {u"(5,)", u"Una tupla de un solo elemento: la coma es la que la hace tupla; (5) es solo el número 5."},
    {u"t[0]", u"El primer elemento de la tupla, igual que en una lista."},
    {u"len(t)", u"Cuántos elementos tiene la tupla: len((1, 2, 3)) es 3."},
    {u"x, y = 1, 2", u"Guarda varios valores a la vez: x queda en 1 e y en 2."},
    {u"x, y = miTupla", u"Desarma una tupla en variables: con miTupla = (3, 4), x queda en 3 e y en 4."},
};

// A single entry. Its snippet contains a literal {0}, the brace-and-digits form that
// CodeEngine::slotRegex matches; this table stores it exactly as written.
constexpr FunctionRefEntry errors[] = {
    {u"try: / except {0}:", u"Intenta el código de adentro; si truena, el mensaje del error se guarda en la variable del except y el programa sigue en vez de detenerse."},
};

// Lambdas, map and filter, sorting copies, all/any and the conditional expression. The map and
// filter examples first bind a lambda to a name and then pass that name.
constexpr FunctionRefEntry advanced[] = {
    {u"lambda x: x * 2", u"Una función pequeña en una sola línea: recibe x y devuelve x * 2. Guárdala en una variable (doble = lambda x: x * 2) y pásala a map, filter o count."},
    {u"map(funcion, lista)", u"Aplica la función a cada elemento y da la lista de resultados: con doble = lambda x: x * 2, map(doble, [1, 2]) es [2, 4]."},
    {u"filter(funcion, lista)", u"Deja solo los elementos para los que la función da True: con grande = lambda x: x > 1, filter(grande, [1, 2, 3]) es [2, 3]."},
    {u"sorted(lista)", u"Una copia ordenada de la lista, de menor a mayor; la lista original no cambia."},
    {u"all(lista)", u"True si TODOS los elementos son verdaderos; con uno falso ya da False."},
    {u"any(lista)", u"True si AL MENOS UN elemento es verdadero."},
    {u"\"Adulto\" if edad >= 18 else \"Menor\"", u"Elige entre dos valores según la condición: con edad = 20 da \"Adulto\", con edad = 12 da \"Menor\"."},
};

// A single entry, for calling a function defined with def without using its result.
constexpr FunctionRefEntry ownFunctions[] = {
    {u"miFuncion()", u"Llama a una función que tú definiste con def, sin usar lo que devuelve."},
};

// Single-turtle entries. The title comes from turtleReferenceTitle, not a literal. Snippets use
// t1, the same variable name the turtle block holes suggest. Some explanations tie entries
// together, e.g. fillcolor is described as acting inside the t1.fill(): block, and the last two
// entries are the store and read of a per-turtle value.
constexpr FunctionRefEntry turtle[] = {
    {u"t1 = Turtle()", u"Crea una tortuga nueva en el centro y la guarda en t1. Creá una por cada personaje de tu simulación."},
    {u"t1.forward(50)", u"Avanza 50 pasos hacia donde mira, dibujando si el lápiz está abajo."},
    {u"t1.backward(50)", u"Retrocede 50 pasos sin darse vuelta."},
    {u"t1.right(90)", u"Gira 90 grados a la derecha, sin moverse de su lugar."},
    {u"t1.left(90)", u"Gira 90 grados a la izquierda, sin moverse de su lugar."},
    {u"t1.penup()", u"Levanta el lápiz: desde ahora se mueve sin dibujar."},
    {u"t1.pendown()", u"Baja el lápiz: desde ahora dibuja al moverse."},
    {u"t1.color(\"red\")", u"Cambia el color de la tortuga y de su línea."},
    {u"t1.fillcolor(\"yellow\")", u"El color con que se rellenan las figuras que t1 dibuja dentro del bloque t1.fill()."},
    {u"t1.pensize(3)", u"Grosor de la línea que dibuja, en píxeles."},
    {u"t1.goto(0, 0)", u"Va directo al punto (x, y); (0, 0) es el centro."},
    {u"t1.setheading(90)", u"Apunta directo a ese ángulo (0 = arriba, aumenta en sentido horario) en vez de girar relativo a donde ya miraba."},
    {u"t1.bounce(t2)", u"Cambia el rumbo de t1 como una pelota que rebota contra t2. No revisa si se tocan: úsalo dentro de if t1.touching(t2): para los choques de una simulación."},
    {u"t1.fadetrail(60)", u"Activa el \"modo cometa\": a partir de ahora, el rastro de t1 nunca guarda más de 60 segmentos (los más viejos se caen solos) y se pinta con un degradado — el más nuevo opaco, el más viejo casi invisible. Resuelve rendimiento (un rastro largo pesa cada vez más) y estética (cola de cometa) a la vez."},
    {u"t1.xcor()", u"La posición horizontal de t1 (0 es el centro)."},
    {u"t1.ycor()", u"La posición vertical de t1 (0 es el centro)."},
    {u"t1.heading()", u"Hacia qué ángulo mira t1 ahora."},
    {u"t1.shape(\"wolf\")", u"Cambia el dibujo de la tortuga por otra figura, para que cada especie de tu simulación se distinga."},
    {u"t1.hideturtle()", u"Esconde la tortuga; sus dibujos siguen a la vista."},
    {u"t1.showturtle()", u"Vuelve a mostrar la tortuga escondida."},
    {u"t1.stamp()", u"Deja plantada una copia de la tortuga en el lugar donde está."},
    {u"t1.clearstamps()", u"Borra todas las copias que t1 dejó con stamp()."},
    {u"t1.dot(20)", u"Dibuja un punto redondo de 20 píxeles donde está la tortuga."},
    {u"t1.write(\"listo\")", u"Escribe ese texto en el lugar donde está la tortuga."},
    {u"t1.circle(50)", u"Dibuja un círculo de radio 50 caminando a su alrededor."},
    {u"t1.fill():", u"Rellena con el fillcolor la figura que dibujes dentro de este bloque."},
    {u"t1[\"energia\"] = 10", u"Guarda un dato propio en la tortuga, como su energía; así cada individuo de la simulación lleva el suyo."},
    {u"t1[\"energia\"]", u"Lee el dato propio que guardaste en la tortuga con t1[\"energia\"] = valor."},
};

// Entries for several turtles. distance, towards and touching are also offered in the method
// drop-down of turtleMethodReporterBlocks, and nearest is shown taking a list of turtles.
constexpr FunctionRefEntry turtles[] = {
    {u"t2 = Turtle()", u"Crea otra tortuga: cada una tiene su posición, su color y su rastro."},
    {u"t1.forward(50)  /  t2.forward(50)", u"Cada orden mueve solo a la tortuga que nombras; dentro de un bucle, muévelas por turnos y parecerá que andan a la vez."},
    {u"t1.distance(t2)", u"Cuántos pasos hay de t1 a t2: útil para saber si un depredador está cerca de su presa."},
    {u"t1.towards(t2)", u"El ángulo hacia donde está t2; pásalo a setheading para que t1 la persiga."},
    {u"t1.touching(t2)", u"True si t1 está tocando a t2: para detectar choques o capturas."},
    {u"t1.nearest(lobos)", u"De una lista de tortugas, la que está más cerca de t1."},
};

// Patch-grid entries, using mundo as the variable, as the block holes do. The two Patches
// constructors differ only by the "wall" mode argument. The neighbors4 and neighborvalues4
// explanations fix the order up, down, left, right. value, neighborvalues, sealed, gradient, attr,
// heatcolor and legend also appear as blocks.
constexpr FunctionRefEntry patches[] = {
    {u"mundo = Patches(20, 20)", u"Crea un ambiente de 20 filas por 20 columnas de casillas bajo las tortugas; sus bordes se conectan con el lado opuesto."},
    {u"mundo = Patches(20, 20, \"wall\")", u"Igual, pero con paredes en los bordes: las casillas de la orilla no tienen vecinas del otro lado."},
    {u"mundo[fila][columna] = \"red\"", u"Pinta esa casilla del ambiente con un color."},
    {u"mundo[fila][columna]", u"El color de esa casilla."},
    {u"mundo.neighbors(fila, columna)", u"Los colores de las casillas vecinas, incluidas las diagonales (hasta 8), cada uno como (rojo, verde, azul)."},
    {u"mundo.neighbors4(fila, columna)", u"Como mundo.neighbors(...), pero SOLO las 4 vecinas ortogonales, en ESTE orden: arriba, abajo, izquierda, derecha (sin diagonales) — vecindario de Von Neumann, el que usan algunos autómatas celulares clásicos en vez del de 8. En modo \"wall\", si una de las 4 no existe simplemente se omite de la lista."},
    {u"mundo.diffuse(0.3)", u"Acerca el color de cada casilla al promedio de sus vecinas en esa proporción (0.3 es un 30 %), como una mancha que se esparce."},
    {u"mundo.setvalue(fila, columna, 5.0)", u"Guarda un número en esa casilla, como la cantidad de pasto o de calor que tiene."},
    {u"mundo.value(fila, columna)", u"El número guardado en esa casilla."},
    {u"mundo.neighborvalues(fila, columna)", u"La lista de los números de las vecinas de esa casilla, diagonales incluidas."},
    {u"mundo.neighborvalues4(fila, columna)", u"La lista de los números de las 4 vecinas ortogonales, en el orden arriba, abajo, izquierda, derecha."},
    {u"mundo.diffusevalue(0.3)", u"Acerca el número de cada casilla al promedio de sus vecinas en esa proporción: así se esparce el calor o un olor en la simulación."},
    {u"mundo.setattr(fila, columna, \"humedad\", 0.6)", u"Guarda un dato con nombre propio en esa casilla, para llevar varias cantidades a la vez."},
    {u"mundo.attr(fila, columna, \"humedad\")", u"Lee el dato con ese nombre que guardaste en la casilla."},
    {u"mundo.setsealed(fila, columna, True)", u"Sella la casilla: la difusión no la cuenta entre las vecinas, como una roca por donde no pasa el calor."},
    {u"mundo.sealed(fila, columna)", u"True si esa casilla está sellada."},
    {u"t1.patch(mundo)", u"La fila y la columna de la casilla en que está parada t1; usalo para que coma el pasto que pisa."},
    {u"mundo.heatcolor(valor, 0, 100)", u"Convierte un valor entre 0 y 100 en un color de azul (frío) a blanco y rojo (calor), como (rojo, verde, azul): pintá así cada casilla según su número."},
    {u"mundo.legend(\"temperatura\", 0, 100)", u"Muestra junto al ambiente una leyenda que explica qué color es cada valor."},
    {u"mundo.gradient(fila, columna)", u"El ángulo hacia donde más crece el número alrededor de esa casilla (0 si todo está parejo): pasáselo a setheading para que una tortuga siga el olor."},
};

// Keyboard and mouse entries. The key names listed in the key_pressed explanation include the five
// quoted options offered by the key hole in valueBlocks, plus others such as "enter" and "escape".
// The "just pressed" and "clicked" forms are described as consumed when read.
constexpr FunctionRefEntry keyboardAndMouse[] = {
    {u"key_pressed(\"derecha\")", u"Verdadero MIENTRAS esa tecla siga apretada — para movimiento continuo dentro de un bucle. Nombres: \"arriba\"/\"abajo\"/\"izquierda\"/\"derecha\"/\"espacio\"/\"enter\"/\"escape\", o cualquier letra/dígito tal cual (\"a\", \"1\")."},
    {u"key_just_pressed(\"espacio\")", u"Verdadero UNA sola vez por apretón (se consume al leerse) — para saltar/disparar, sin que se repita en cada vuelta del bucle mientras se sostiene la tecla. Con \"escape\" es la forma normal de cortar un while True: interactivo desde el propio programa."},
    {u"mouse_x()  /  mouse_y()", u"Dónde está el mouse sobre el mundo de la tortuga, en sus mismas coordenadas: para que algo siga al puntero."},
    {u"mouse_down()", u"True mientras el botón del mouse siga apretado."},
    {u"mouse_clicked()", u"True UNA sola vez por clic (se consume al leerse): para poner algo donde hiciste clic."},
};

// Data-panel entries. The quoted series names in the snippets, such as "población", "fase",
// "recolectada" and "energía", are the same words the output statement blocks suggest in their
// first hole.
constexpr FunctionRefEntry dataPanel[] = {
    {u"plot(\"población\", n)", u"Agrega el valor n a la curva llamada \"población\" del panel de datos; llamalo en cada vuelta para ver cómo cambia."},
    {u"plot_xy(\"fase\", presas, depredadores)", u"Dibuja un punto con x = presas e y = depredadores en la curva \"fase\": muestra cómo se mueven dos cantidades juntas."},
    {u"monitor(\"recolectada\", n)", u"Muestra en el panel el valor actual de n con ese nombre, como un marcador."},
    {u"velocidad = slider(\"velocidad\", 1, 10, 5)", u"Pone un deslizador de 1 a 10 que empieza en 5 y guarda su valor; léelo dentro del bucle para cambiar la simulación mientras corre."},
    {u"histogram(\"energía\", lobosEnergia)", u"Dibuja un histograma con los números de la lista: cuántos caen en cada rango."},
    {u"tick()", u"Suma uno al contador de vueltas de la simulación; llamalo una vez por vuelta."},
    {u"ticks()", u"Cuántas veces llamaste a tick(): el tiempo de tu simulación."},
    {u"wait(0.5)", u"Pausa la ejecución 0.5 segundos reales. A diferencia del deslizador de velocidad (que solo frena forward/backward/right/left/goto), esto frena CUALQUIER vuelta de un ciclo, incluida una que no mueve ni suena nada — ej. un while True: esperando un clic. Sin esto, esa vuelta corre sin frenos y puede toparse con el detector de \"ciclo infinito\" en segundos reales, aunque el programa esté bien."},
    {u"wait(turtle_speed())", u"Pausa los segundos que marca el deslizador de velocidad: así tu bucle va al ritmo que eligió quien lo mira, aunque no mueva ninguna tortuga."},
};

// Sound entries. The note explanation describes names as a syllable plus an octave with an
// optional "#"; the sound block's options are do4 through si4 plus "silencio".
constexpr FunctionRefEntry sound[] = {
    {u"play_note(\"do4\", 0.3)", u"Toca esa nota durante 0.3 segundos y ESPERA a que termine antes de seguir — varias llamadas seguidas ya suenan en orden como una melodía, sin bloque de \"esperar\" aparte. Notas: do, re, mi, fa, sol, la, si, con la octava pegada (ej. \"sol4\") y \"#\" opcional para el sostenido (ej. \"fa#3\"). \"la4\" sí es afinación real: 440 Hz."},
    {u"play_note(\"silencio\", 0.3)", u"Un silencio de 0.3 segundos: la pausa entre notas de una melodía."},
};

// The array's element type and size are deduced from the initialisers. There are fifteen
// categories, and their order here is the order functionReference returns.
constexpr std::array categories = {
    FunctionRefCategory{u"Texto", text},
    FunctionRefCategory{u"Listas", lists},
    FunctionRefCategory{u"Diccionarios", dictionaries},
    FunctionRefCategory{u"Números", numbers},
    FunctionRefCategory{u"Decimales y Math", decimals},
    FunctionRefCategory{u"Tuplas", tuples},
    FunctionRefCategory{u"Manejo de errores", errors},
    FunctionRefCategory{u"Expresiones avanzadas", advanced},
    FunctionRefCategory{u"Funciones propias", ownFunctions},
    FunctionRefCategory{turtleReferenceTitle, turtle},
    FunctionRefCategory{u"Varias tortugas (Modo libre)", turtles},
    FunctionRefCategory{u"Ambiente / Patches (Modo libre)", patches},
    FunctionRefCategory{u"Teclado y mouse (Modo libre)", keyboardAndMouse},
    FunctionRefCategory{u"Panel de datos (Modo libre)", dataPanel},
    FunctionRefCategory{u"Sonido (Modo libre)", sound},
};

} // namespace

// A read-only view over the constexpr array, valid for the whole program; no copy is made.
std::span<const FunctionRefCategory> functionReference()
{
    return categories;
}

} // namespace zemarill
